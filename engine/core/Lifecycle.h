#pragma once
// The component life cycle: waking, enabling, starting, the per-frame update lists, and
// destruction. Internal to the engine; game code uses Component, SceneObject and Destroy().

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class SceneObject;

class Lifecycle {
 public:
  // A creation batch (a scene load or a template instantiation) holds back the Awake of every
  // component attached inside it; each batch, when closed, wakes its own components
  // in ascending execution priority once all of them exist. Batches nest.
  void BeginBatch();
  void EndBatch();

  void OnAttached(Component& component);
  void OnEnabledChanged(Component& component);
  // Objects whose activity in the hierarchy changed are pushed on this stack by the caller, who
  // then passes the index of its first entry and pops them afterwards. A stack, because the
  // callbacks may change activity again; reused, so toggling objects allocates nothing.
  std::vector<ObjectId>& ActivityStack() { return activityObjects_; }
  void OnActivityChanged(size_t from, bool nowActive);

  void RunFixedUpdate();
  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();

  void QueueDestroy(SceneObject& object);
  void QueueDestroy(Component& component);
  void FlushDestroyed();
  void DestroyNow(SceneObject& object);
  void DestroyNow(Component& component);

  size_t UpdateCount() const { return update_.items.size() + update_.pending.size(); }
  uint64_t NextSequence() { return ++sequence_; }

 private:
  // Components sorted by (priority, creation order). Removal leaves a hole; additions wait in
  // `pending` and are merged before the next pass, so a pass never sees the list change shape.
  struct UpdateList {
    std::vector<Component*> items;
    std::vector<Component*> pending;
    bool holes = false;
    void Add(Component* c) { pending.push_back(c); }
    void Remove(Component* c);
    void Merge();
  };

  void Awaken(Component& c);
  void EnterEnabled(Component& c);
  void LeaveEnabled(Component& c);
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  void CollectSubtree(SceneObject& root, std::vector<ObjectId>& out);

  std::vector<ObjectId> activityObjects_;
  std::vector<ObjectId> activityComponents_;
  std::vector<size_t> batchStarts_;
  std::vector<ObjectId> batchPending_;
  std::vector<ObjectId> startQueue_;
  std::vector<ObjectId> startScratch_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ObjectId> destroyScratch_;
  UpdateList update_, fixedUpdate_, lateUpdate_;
  uint64_t sequence_ = 0;
};

}  // namespace engine
