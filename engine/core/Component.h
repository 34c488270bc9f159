#pragma once
// A behaviour attached to a scene object, with the engine's life cycle:
//   Awake      once, when the component is created (for components of a scene or template:
//              after every component of it was constructed, in ascending execution priority);
//              deferred until the object is first active in the hierarchy
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, before its first Update
//   FixedUpdate / Update / LateUpdate   each fixed step / frame while enabled and active
//   OnDisable  each time it stops being enabled and active (and before OnDestroy)
//   OnDestroy  once, when destroyed (if it was awoken)
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit   application notices
// Components of one scene run their Awake, Start and updates in ascending execution priority:
// a class declares `static constexpr int kExecutionPriority = N;` (default 0).

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

class SceneObject;
class Transform;
class Routine;
struct RoutineHandle;

// Which per-frame hooks a class overrides, so the engine only calls those.
enum ComponentCallback : uint8_t {
  kCallbackUpdate = 1 << 0,
  kCallbackFixedUpdate = 1 << 1,
  kCallbackLateUpdate = 1 << 2,
};

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& GetSceneObject() const { return *owner_; }
  Transform& GetTransform() const;
  std::string_view ClassName() const { return className_; }  // fully qualified C++ name

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy, and not yet destroyed.
  bool IsActiveAndEnabled() const { return inEnabledState_; }
  bool IsAwake() const { return awoken_; }
  bool IsStarted() const { return started_; }
  bool IsDestroying() const { return destroying_; }
  int ExecutionPriority() const { return priority_; }

  template <class T>
  T* GetComponent() const;

  // Timed routines owned by this component. They stop when the component is destroyed or its
  // object leaves the active hierarchy (not when only the component is disabled). Starting a
  // routine on a component whose object is inactive logs an error and starts nothing.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Life cycle hooks; see the top of this file. Overrides may be public, protected or private
  // (public overrides of the per-frame hooks let the engine skip classes that lack them).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class ComponentIndex;

  SceneObject* owner_ = nullptr;
  std::string_view className_;
  uint64_t sequence_ = 0;  // creation order, the tie-break among equal priorities
  int priority_ = 0;
  uint8_t callbacks_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool inEnabledState_ = false;  // OnEnable ran without a matching OnDisable
  bool queuedForStart_ = false;
  bool inLists_ = false;       // on the per-frame update lists
  bool pendingAwake_ = false;  // waiting for its creation batch to close
  bool destroying_ = false;
  uint32_t indexSlot_ = UINT32_MAX;  // place in the component index, while attached
  uint64_t indexLists_ = 0;          // which of the index's class lists hold it
};

namespace detail {
template <class T>
constexpr int ExecutionPriorityOf() {
  if constexpr (requires { T::kExecutionPriority; })
    return T::kExecutionPriority;
  else
    return 0;
}

// True unless the hook is visibly inherited unchanged from Component. A hook overridden in a
// non-public section cannot be inspected and counts as overridden.
template <class T>
constexpr uint8_t CallbacksOf() {
  uint8_t mask = 0;
  if (!requires { requires std::is_same_v<decltype(&T::Update), void (Component::*)()>; })
    mask |= kCallbackUpdate;
  if (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>; })
    mask |= kCallbackFixedUpdate;
  if (!requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>; })
    mask |= kCallbackLateUpdate;
  return mask;
}
}  // namespace detail

}  // namespace engine
