#pragma once
// A pool of scene objects made from one template. Pooled objects are inactive children of the
// pool's own root object, which is inactive too, so a pooled object runs no updates and a
// fresh instance wakes only when first handed out, at the place it was handed out to.
//
// Get() parents the object (under the given transform, or as a root of the pool's scene),
// places it, then activates it, so OnEnable sees its final place. Release() deactivates it
// first (OnDisable runs where it was used), then parents it back under the pool root, keeping
// its local pose.
// Objects destroyed from outside while pooled (or the root going with its scene) are dropped:
// the pool never hands out a dead object or one queued for destruction.

#include <cstddef>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/pool/Pool.h"

namespace engine {

class SceneObjectPool {
 public:
  // The root is created under rootParent (kept by the caller, e.g. an object that survives
  // scene changes) or as a root of the active scene.
  explicit SceneObjectPool(Template tmpl, SceneObject* rootParent = nullptr, bool collectionCheck = true,
                           size_t defaultCapacity = 10, size_t maxSize = 10000);
  // Destroys the pooled objects and the root; objects handed out stay where they are.
  ~SceneObjectPool();
  SceneObjectPool(const SceneObjectPool&) = delete;
  SceneObjectPool& operator=(const SceneObjectPool&) = delete;

  // With worldPositionStays false the object keeps its local pose under the new parent (the
  // template's own pose for a fresh instance).
  SceneObject& Get(Transform* parent = nullptr, bool worldPositionStays = false);
  SceneObject& Get(Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  void Release(SceneObject& object);
  void Prewarm(size_t count) { pool_.Prewarm(count); }
  void Clear() { pool_.Clear(); }

  size_t CountAll() const { return pool_.CountAll(); }
  size_t CountActive() const { return pool_.CountActive(); }
  size_t CountInactive() const { return pool_.CountInactive(); }
  const Template& GetTemplate() const { return template_; }
  SceneObject* Root() const { return root_.Get(); }

 private:
  Ref<SceneObject> Create();
  SceneObject& EnsureRoot();

  Template template_;
  Ref<SceneObject> rootParent_;
  Ref<SceneObject> root_;
  Pool<Ref<SceneObject>> pool_;
};

}  // namespace engine
