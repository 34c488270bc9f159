#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"

namespace engine {

SceneObject& Instantiate(const Template& tmpl, Transform* parent) {
  Lifecycle& life = Engine::Get().GetLifecycle();
  life.BeginBatch();
  SceneObject& root = SceneObject::Create(tmpl.name, parent);
  if (tmpl.build) tmpl.build(root);
  life.EndBatch();
  return root;
}

SceneObject& Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation, Transform* parent) {
  // The pose is set before the components wake, so Awake sees where the object stands.
  Lifecycle& life = Engine::Get().GetLifecycle();
  life.BeginBatch();
  SceneObject& root = SceneObject::Create(tmpl.name, parent);
  root.GetTransform().SetPosition(position);
  root.GetTransform().SetRotation(rotation);
  if (tmpl.build) tmpl.build(root);
  life.EndBatch();
  return root;
}

}  // namespace engine
