#pragma once
// A pool controller of one pooled component class T: it owns the pool of T's template, remembers
// what it handed out, and registers with the gameplay pool system while enabled, so the spawners
// find it by class. Handing out and taking back allocate nothing once the pool has grown.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/pool/SceneObjectPool.h"
#include "src/production/sheets/GamePlayPoolSystem.h"

namespace presswork {

template <class T, class Self>
class BaseInGamePoolController : public engine::Component, public IDespawnablePoolController {
 public:
  BaseInGamePoolController() = default;
  explicit BaseInGamePoolController(engine::Template tmpl, size_t capacity = 64)
      : template_(std::move(tmpl)), capacity_(capacity) {}

  T* Spawn(engine::Vector3 position, engine::Quaternion rotation) {
    return Remember(Pool().Get(position, rotation));
  }
  T* Spawn(engine::Transform* parent, bool worldPositionStays) {
    return Remember(Pool().Get(parent, worldPositionStays));
  }
  // Returns the object to the pool; an object this controller did not hand out is ignored (the
  // pool's own double-release check is off: this list already is one).
  void Despawn(T* object) {
    auto it = std::find(spawnedObjects.begin(), spawnedObjects.end(), object);
    if (it == spawnedObjects.end()) return;
    spawnedObjects.erase(it);
    object->OnDespawn();
    Pool().Release(object->GetSceneObject());
  }
  void DespawnAll() override {
    // Despawning may hand objects back that despawn others (a pallet its sheets): take the list.
    while (!spawnedObjects.empty()) Despawn(spawnedObjects.back());
  }
  const std::vector<T*>& SpawnedObjects() const { return spawnedObjects; }
  size_t PooledCount() const { return pool_ ? pool_->CountInactive() : 0; }

  void OnEnable() override { Initialize(); }
  void OnDisable() override { DeInitialize(); }

 protected:
  virtual void Initialize() {
    if (auto* pools = Vantor::GetSystem<GamePlayPoolSystem>()) pools->AddToPool(static_cast<Self*>(this));
  }
  virtual void DeInitialize() {
    if (auto* pools = Vantor::FindSystem<GamePlayPoolSystem>()) pools->RemoveFromPool(static_cast<Self*>(this));
  }

 private:
  engine::SceneObjectPool& Pool() {
    if (!pool_) {
      pool_ = std::make_unique<engine::SceneObjectPool>(template_, &GetSceneObject(), false, capacity_);
      spawnedObjects.reserve(capacity_);
    }
    return *pool_;
  }
  T* Remember(engine::SceneObject& object) {
    T* t = object.GetComponent<T>();
    spawnedObjects.push_back(t);
    t->OnSpawn();
    return t;
  }

  engine::Template template_;
  size_t capacity_ = 64;
  std::unique_ptr<engine::SceneObjectPool> pool_;
  std::vector<T*> spawnedObjects;
};

}  // namespace presswork
