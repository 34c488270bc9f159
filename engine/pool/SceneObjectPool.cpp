/*
 * Keeps inactive scene objects for reuse and switches them on as they are handed out. Both Get
 * overloads draw from pool_, whose factory is Create, and Release goes through the callback that
 * deactivates and reparents the object. The callbacks capture this and reach template_ and root_,
 * so pool_ is declared after those members and destroyed before them.
 */
#include "engine/pool/SceneObjectPool.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// An object queued for destruction can still be reached through its Ref, so a null check alone is
// not enough.
bool IsUsable(const Ref<SceneObject>& ref) {
  const SceneObject* o = ref.Get();
  return o && !o->IsDestroying();
}
}  // namespace

SceneObjectPool::SceneObjectPool(Template tmpl, SceneObject* rootParent, bool collectionCheck,
                                 size_t defaultCapacity, size_t maxSize)
    : template_(std::move(tmpl)),
      rootParent_(rootParent),
      pool_([this] { return Create(); }, {},
            [this](Ref<SceneObject>& ref) {
              SceneObject& o = *ref;
              o.SetActive(false);
              o.GetTransform().SetParent(&EnsureRoot().GetTransform(), false);
            },
            [](Ref<SceneObject>& ref) {
              if (Engine::Exists() && IsUsable(ref)) Destroy(*ref);
            },
            collectionCheck, defaultCapacity, maxSize) {
  pool_.SetValidator(IsUsable);
}

SceneObjectPool::~SceneObjectPool() {
  pool_.Clear();
  if (Engine::Exists() && IsUsable(root_)) Destroy(*root_);
}

SceneObject& SceneObjectPool::EnsureRoot() {
  if (!IsUsable(root_)) {
    // A rootParent_ that is gone or being destroyed is passed over, and the new root gets no
    // parent.
    SceneObject* parent = IsUsable(rootParent_) ? rootParent_.Get() : nullptr;
    SceneObject& root = SceneObject::Create(template_.name + " Pool", parent ? &parent->GetTransform() : nullptr);
    root.SetActive(false);
    root_ = &root;
  }
  return *root_;
}

Ref<SceneObject> SceneObjectPool::Create() {
  // Made under the inactive root and itself inactive, so it wakes only once handed out and
  // every pooled object is in the same state whether new or returned.
  SceneObject& o = Instantiate(template_, &EnsureRoot().GetTransform());
  o.SetActive(false);
  return Ref<SceneObject>(&o);
}

SceneObject& SceneObjectPool::Get(Transform* parent, bool worldPositionStays) {
  SceneObject& o = *pool_.Get();
  o.GetTransform().SetParent(parent, worldPositionStays);
  o.SetActive(true);
  return o;
}

SceneObject& SceneObjectPool::Get(Vector3 position, Quaternion rotation, Transform* parent) {
  SceneObject& o = *pool_.Get();
  // Parent first: reparenting with false keeps the local pose, so doing it after SetPosition would
  // move the object.
  o.GetTransform().SetParent(parent, false);
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetRotation(rotation);
  o.SetActive(true);
  return o;
}

void SceneObjectPool::Release(SceneObject& object) { pool_.Release(Ref<SceneObject>(&object)); }

}  // namespace engine
