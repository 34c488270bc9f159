/*
 * Moves components through waking, enabling, starting, per-frame updates, disabling and
 * destruction. Attaching or activating leads to Awaken and then EnterEnabled, which queues a first
 * Start; RunStarts then puts the component on the update lists its callback mask names. Disabling
 * takes it off those lists at once, while a queued destruction waits for FlushDestroyed. The
 * start, batch, activity and destroy queues hold ids that are resolved again after user callbacks,
 * since a callback may free a component; the update lists hold raw pointers, so a component must
 * leave them before it is freed.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {
// The cast is unchecked, so T must match the kind of object the id came from. FlushDestroyed,
// whose queue mixes objects and components, uses dynamic_cast instead.
template <class T>
T* Resolve(ObjectId id) {
  return static_cast<T*>(ObjectTable::Get().Resolve(id));
}
}  // namespace

// ---------------------------------------------------------------- update lists

void Lifecycle::UpdateList::Remove(Component* c) {
  // A pass may be looping over items by index, so the entry is nulled in place. Erasing it would
  // shift the next component into the current slot, and the loop would skip that one.
  if (auto it = std::find(items.begin(), items.end(), c); it != items.end()) {
    *it = nullptr;
    holes = true;
    return;
  }
  std::erase(pending, c);
}

void Lifecycle::UpdateList::Merge() {
  if (holes) {
    std::erase(items, nullptr);
    holes = false;
  }
  if (pending.empty()) return;
  items.insert(items.end(), pending.begin(), pending.end());
  pending.clear();
  // Equal priorities fall back to the sequence number given on attachment. Components with
  // (priority, sequence) of (0, 1), (0, 2) and (-5, 3) run in the order 3, 1, 2.
  std::sort(items.begin(), items.end(), [](const Component* a, const Component* b) {
    if (a->ExecutionPriority() != b->ExecutionPriority()) return a->ExecutionPriority() < b->ExecutionPriority();
    return a->sequence_ < b->sequence_;
  });
}

void Lifecycle::AddToLists(Component& c) {
  if (c.inLists_) return;
  c.inLists_ = true;
  if (c.callbacks_ & kCallbackUpdate) update_.Add(&c);
  if (c.callbacks_ & kCallbackFixedUpdate) fixedUpdate_.Add(&c);
  if (c.callbacks_ & kCallbackLateUpdate) lateUpdate_.Add(&c);
}

void Lifecycle::RemoveFromLists(Component& c) {
  // Makes a second call harmless: DestroyNow calls this again after LeaveEnabled has already done
  // so.
  if (!c.inLists_) return;
  c.inLists_ = false;
  if (c.callbacks_ & kCallbackUpdate) update_.Remove(&c);
  if (c.callbacks_ & kCallbackFixedUpdate) fixedUpdate_.Remove(&c);
  if (c.callbacks_ & kCallbackLateUpdate) lateUpdate_.Remove(&c);
}

// ---------------------------------------------------------------- waking and enabling

void Lifecycle::BeginBatch() { batchStarts_.push_back(batchPending_.size()); }

// Batches nest, each mark being the index of its batch's first entry. With marks 0 and 3 and five
// pending ids, the inner call takes entries 3 and 4 and cuts the list back to 3, leaving the rest
// to the outer call. Every call needs an earlier BeginBatch, as back() requires a mark.
void Lifecycle::EndBatch() {
  const size_t from = batchStarts_.back();
  batchStarts_.pop_back();
  std::vector<Component*> batch;
  batch.reserve(batchPending_.size() - from);
  for (size_t i = from; i < batchPending_.size(); ++i)
    if (auto* c = Resolve<Component>(batchPending_[i])) batch.push_back(c);
  // Cut before any Awake runs, so a batch opened by a callback starts from a clean tail.
  batchPending_.resize(from);
  std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
    return a->ExecutionPriority() < b->ExecutionPriority();
  });
  std::vector<ObjectId> ids;
  ids.reserve(batch.size());
  for (Component* c : batch) ids.push_back(c->Id());
  // Components may destroy each other while waking, so each is looked up again.
  for (ObjectId id : ids) {
    Component* c = Resolve<Component>(id);
    if (!c) continue;
    c->pendingAwake_ = false;
    // A component whose object is inactive stays unawoken; with pendingAwake_ cleared,
    // OnActivityChanged wakes it on activation.
    if (!c->awoken_ && !c->destroying_ && c->owner_->ActiveInHierarchy()) Awaken(*c);
  }
}

void Lifecycle::OnAttached(Component& c) {
  c.sequence_ = NextSequence();
  if (!batchStarts_.empty()) {
    // Tells OnActivityChanged to leave this component to EndBatch, which wakes the batch in
    // priority order.
    c.pendingAwake_ = true;
    batchPending_.push_back(c.Id());
  } else if (c.owner_->ActiveInHierarchy()) {
    Awaken(c);
  }
}

void Lifecycle::Awaken(Component& c) {
  const ObjectId id = c.Id();
  // Set before the call, so an activity change made inside Awake cannot wake the component a
  // second time.
  c.awoken_ = true;
  c.Awake();
  if (!ObjectTable::Get().IsAlive(id)) return;
  // Awake may have disabled or deactivated the component, or already brought it into the enabled
  // state, so everything is tested afresh.
  if (c.enabled_ && !c.destroying_ && c.owner_->ActiveInHierarchy() && !c.inEnabledState_) EnterEnabled(c);
}

void Lifecycle::EnterEnabled(Component& c) {
  const ObjectId id = c.Id();
  c.inEnabledState_ = true;
  c.OnEnable();
  // OnEnable may have freed or disabled the component; going on would queue or list one that is no
  // longer enabled.
  if (!ObjectTable::Get().IsAlive(id) || !c.inEnabledState_) return;
  if (c.started_) {
    AddToLists(c);
  } else if (!c.queuedForStart_) {
    // Joining the update lists waits for RunStarts, so Start comes before the first Update. The
    // flag prevents a second entry when the component is disabled and enabled again while still
    // queued.
    c.queuedForStart_ = true;
    startQueue_.push_back(id);
  }
}

void Lifecycle::LeaveEnabled(Component& c) {
  // Cleared before OnDisable, so a nested disable finds nothing left to do.
  c.inEnabledState_ = false;
  RemoveFromLists(c);
  c.OnDisable();
}

void Lifecycle::OnEnabledChanged(Component& c) {
  // Nothing is lost by returning here for a component that is asleep or inactive: enabled_ is read
  // again when it wakes or its object is activated.
  if (!c.awoken_ || c.destroying_ || !c.owner_->ActiveInHierarchy()) return;
  if (c.enabled_ && !c.inEnabledState_) EnterEnabled(c);
  else if (!c.enabled_ && c.inEnabledState_) LeaveEnabled(c);
}

void Lifecycle::OnActivityChanged(size_t from, bool nowActive) {
  const size_t objectsEnd = activityObjects_.size();
  // The component list serves as a stack for nested calls. If this call fills entries 0 to 3, one
  // made from a callback starts at 4 and cuts the list back to 4 when done.
  const size_t componentsFrom = activityComponents_.size();
  for (size_t i = from; i < objectsEnd; ++i)
    if (auto* o = Resolve<SceneObject>(activityObjects_[i]))
      for (auto& c : o->components_) activityComponents_.push_back(c->Id());
  const size_t componentsEnd = activityComponents_.size();
  // Indexed, not iterated: callbacks may push further entries past the end.
  for (size_t i = componentsFrom; i < componentsEnd; ++i) {
    Component* c = Resolve<Component>(activityComponents_[i]);
    if (!c || c->destroying_) continue;
    if (nowActive) {
      if (!c->owner_->ActiveInHierarchy()) continue;  // changed again by an earlier callback
      if (!c->awoken_) {
        if (!c->pendingAwake_) Awaken(*c);
      } else if (c->enabled_ && !c->inEnabledState_) {
        EnterEnabled(*c);
      }
    } else {
      // Leaving the active hierarchy stops the routines of every component of the object.
      Engine::Get().Routines().StopAll(c);
      if (c->inEnabledState_) LeaveEnabled(*c);
    }
  }
  activityComponents_.resize(componentsFrom);
}

// ---------------------------------------------------------------- per-frame passes

void Lifecycle::RunStarts() {
  if (startQueue_.empty()) return;
  // Components queued by a Start go to the other buffer and wait for the next RunStarts call, not
  // this loop.
  startScratch_.swap(startQueue_);
  std::stable_sort(startScratch_.begin(), startScratch_.end(), [](ObjectId a, ObjectId b) {
    const Component* ca = Resolve<Component>(a);
    const Component* cb = Resolve<Component>(b);
    const int pa = ca ? ca->ExecutionPriority() : 0;
    const int pb = cb ? cb->ExecutionPriority() : 0;
    if (pa != pb) return pa < pb;
    return (ca ? ca->sequence_ : 0) < (cb ? cb->sequence_ : 0);
  });
  for (ObjectId id : startScratch_) {
    Component* c = Resolve<Component>(id);
    if (!c) continue;
    c->queuedForStart_ = false;
    // Disabled since it was queued: it is queued again when it is next enabled.
    if (!c->inEnabledState_ || c->started_) continue;
    // Set before Start, so a component that disables and enables itself there goes straight to the
    // update lists instead of being queued again.
    c->started_ = true;
    c->Start();
    if (ObjectTable::Get().IsAlive(id) && c->inEnabledState_) AddToLists(*c);
  }
  startScratch_.clear();
}

// The null test skips components removed earlier in the same pass. The update and late update
// passes work the same way.
void Lifecycle::RunFixedUpdate() {
  fixedUpdate_.Merge();
  auto& items = fixedUpdate_.items;
  for (size_t i = 0; i < items.size(); ++i)
    if (Component* c = items[i]) c->FixedUpdate();
}

void Lifecycle::RunUpdate() {
  update_.Merge();
  auto& items = update_.items;
  for (size_t i = 0; i < items.size(); ++i)
    if (Component* c = items[i]) c->Update();
}

void Lifecycle::RunLateUpdate() {
  lateUpdate_.Merge();
  auto& items = lateUpdate_.items;
  for (size_t i = 0; i < items.size(); ++i)
    if (Component* c = items[i]) c->LateUpdate();
}

// ---------------------------------------------------------------- destruction

void Lifecycle::CollectSubtree(SceneObject& root, std::vector<ObjectId>& out) {
  // Parents come before their children; DestroyNow relies on this when it frees in reverse.
  out.push_back(root.Id());
  for (Transform* child : root.transform_.Children()) CollectSubtree(child->GetSceneObject(), out);
}

void Lifecycle::QueueDestroy(SceneObject& object) {
  if (object.destroying_) return;
  std::vector<ObjectId> subtree;
  CollectSubtree(object, subtree);
  for (ObjectId id : subtree)
    if (auto* o = Resolve<SceneObject>(id)) {
      // The marks take effect at once, though freeing comes later: scene walks and activity
      // changes pass over marked objects and components from here on.
      o->destroying_ = true;
      for (auto& c : o->components_) c->destroying_ = true;
      o->ForgetExactLookUps();
    }
  // Components being destroyed no longer count in a layout.
  object.transform_.TouchLayout();
  // Only the root is queued, since DestroyNow collects the subtree again.
  destroyQueue_.push_back(object.Id());
}

void Lifecycle::QueueDestroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  component.GetTransform().TouchLayout();
  if (component.owner_) component.owner_->ForgetExactLookUps();
  destroyQueue_.push_back(component.Id());
}

void Lifecycle::FlushDestroyed() {
  // OnDestroy may destroy more; those go in the same flush.
  while (!destroyQueue_.empty()) {
    destroyScratch_.swap(destroyQueue_);
    for (ObjectId id : destroyScratch_) {
      Object* o = ObjectTable::Get().Resolve(id);
      if (!o) continue;
      if (auto* so = dynamic_cast<SceneObject*>(o)) DestroyNow(*so);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyNow(*c);
    }
    destroyScratch_.clear();
  }
}

void Lifecycle::DestroyNow(Component& c) {
  const ObjectId id = c.Id();
  c.destroying_ = true;
  c.GetTransform().TouchLayout();
  // Its object's kept look-ups pass over it from here on, so its going from the list changes none.
  if (c.owner_) c.owner_->ForgetExactLookUps();
  Engine::Get().Routines().StopAll(&c);
  if (c.inEnabledState_) LeaveEnabled(c);
  if (!ObjectTable::Get().IsAlive(id)) return;
  RemoveFromLists(c);
  // OnDestroy pairs with Awake, so a component that never woke gets neither.
  if (c.awoken_) c.OnDestroy();
  if (!ObjectTable::Get().IsAlive(id)) return;
  Engine::Get().Routines().StopAll(&c);  // in case OnDestroy started one
  SceneObject& owner = *c.owner_;
  auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                         [&](const auto& p) { return p.get() == &c; });
  // Erasing the owning pointer frees the component, so c must not be used after this.
  if (it != owner.components_.end()) owner.components_.erase(it);
}

void Lifecycle::DestroyNow(SceneObject& root) {
  std::vector<ObjectId> subtree;
  CollectSubtree(root, subtree);
  for (ObjectId id : subtree)
    if (auto* o = Resolve<SceneObject>(id)) {
      // Marked again because children or components may have been attached since QueueDestroy, or
      // the call may not have come through it.
      o->destroying_ = true;
      for (auto& c : o->components_) c->destroying_ = true;
      o->ForgetExactLookUps();
    }
  // Disable everything first, then OnDestroy, so no component sees a half-destroyed sibling.
  std::vector<ObjectId> components;
  // Ids are gathered before any callback runs, since OnDisable and OnDestroy may change the
  // component lists.
  for (ObjectId id : subtree)
    if (auto* o = Resolve<SceneObject>(id))
      for (auto& c : o->components_) components.push_back(c->Id());
  for (ObjectId id : components)
    if (auto* c = Resolve<Component>(id)) {
      Engine::Get().Routines().StopAll(c);
      if (c->inEnabledState_) LeaveEnabled(*c);
    }
  for (ObjectId id : components)
    if (auto* c = Resolve<Component>(id)) {
      RemoveFromLists(*c);
      if (c->awoken_) c->OnDestroy();
      if (ObjectTable::Get().IsAlive(id)) Engine::Get().Routines().StopAll(c);
    }
  SceneObject* r = Resolve<SceneObject>(root.Id());
  if (!r) return;
  // The parent may live on, so it must drop this child before the child is freed.
  r->transform_.DetachFromParent();
  // Free children before parents so every Transform::parent_ stays valid while freeing.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    if (auto* o = Resolve<SceneObject>(*it)) {
      // The collected children are already freed, leaving stale pointers here. For A with child B
      // and grandchild C, the order is C, B, A.
      o->transform_.children_.clear();
      o->scene_->Release(*o);  // the returned owner frees the object here
    }
}

}  // namespace engine
