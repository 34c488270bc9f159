#pragma once
// Queries over the loaded scenes (the persistent scene included), walked in load order and
// depth first within each scene, so answers are stable from run to run.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

// Calls fn for each object until it answers true; inactive objects only if asked.
void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject&)>& fn);

// The first component of class T (or derived) on an object active in the hierarchy. Components
// not yet awoken count: a scene being loaded is searched too.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  T* found = nullptr;
  ForEachSceneObject(includeInactive, [&](SceneObject& o) {
    found = o.GetComponent<T>();
    return found != nullptr;
  });
  return found;
}

template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  ForEachSceneObject(includeInactive, [&](SceneObject& o) {
    o.GetComponents<T>(out);
    return false;
  });
}

SceneObject* FindSceneObject(std::string_view name);  // first active object with this name
SceneObject* FindWithTag(std::string_view tag);       // first active object with this tag
void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out);

}  // namespace engine
