#pragma once
// Templates (prefabs): a named builder that populates a fresh root object. Instantiate runs the
// builder inside one creation batch, so the new components wake in execution-priority order
// after all of them exist, exactly as in a scene load.

#include <functional>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

struct Template {
  std::string name;                         // the new root object's name
  std::function<void(SceneObject&)> build;  // adds components and children to the root
};

// Creates the template's root under parent (in its scene) or as a root of the active scene.
SceneObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
SceneObject& Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace engine
