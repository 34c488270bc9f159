#pragma once
// The registry of the level's pool controllers, one per controller class. Controllers register
// when enabled and leave when disabled; unloading the level's assets returns every pooled object
// (the system provides ILevelPools to the level controllers for that).

#include <vector>

#include "src/app/levels/LevelPools.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class IDespawnablePoolController {
 public:
  virtual void DespawnAll() = 0;

 protected:
  ~IDespawnablePoolController() = default;
};

class GamePlayPoolSystem : public BaseSystem<GamePlayPoolSystem>, public ILevelPools {
 public:
  void Awake() override;
  void OnDestroy() override;
  // Registers c under its class unless a controller of that class is registered already.
  template <class T>
  void AddToPool(T* c) {
    if (!Find(Key<T>())) entries_.push_back({Key<T>(), c, c});
  }
  template <class T>
  void RemoveFromPool(T* c) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].key == Key<T>() && entries_[i].controller == c) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }
  // The controller registered for T, or null.
  template <class T>
  T* GetPoolManager() const {
    const Entry* e = Find(Key<T>());
    return e ? static_cast<T*>(e->controller) : nullptr;
  }
  void DespawnAll() override;
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    const void* key;
    void* controller;
    IDespawnablePoolController* despawnable;
  };
  // One address per class, the same in every translation unit.
  template <class T>
  static const void* Key() {
    static const char key = 0;
    return &key;
  }
  const Entry* Find(const void* key) const {
    for (const Entry& e : entries_)
      if (e.key == key) return &e;
    return nullptr;
  }

  std::vector<Entry> entries_;
};

}  // namespace presswork
