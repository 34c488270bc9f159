#pragma once
// The engine's routine scheduler (Engine::Get().Routines()): it owns every started routine and
// task, resumes them in the frame phase each one waits for, and stops them by handle or by
// owner. The engine resumes FixedUpdate after each fixed step, Update after the components'
// Update and EndOfFrame after late update; the life cycle stops a component's routines when it
// leaves the active hierarchy or is destroyed.
//
// Within a phase, routines resume in the order they began waiting. A routine that starts or
// waits again during a pass is not resumed again in that pass. Stopping is always safe: a
// routine stopped while it runs (by itself, or by something it calls) is destroyed once it has
// suspended, and the rest of its body up to that point still runs.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/routine/RoutineFrame.h"
#include "engine/routine/Task.h"

namespace engine {

class Component;
class Routine;
class RoutineGroup;
struct TimeState;

enum class RoutinePhase { FixedUpdate, Update, EndOfFrame };

// Names one started routine. Generational: once the routine has ended, the handle (and any copy
// of it) stays stale even after its slot is reused.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Who a routine belongs to: a component, a routine group, or no one (nullptr; such a routine
// runs until it ends, is stopped by handle, or the engine stops everything).
class RoutineOwner {
 public:
  constexpr RoutineOwner() = default;
  constexpr RoutineOwner(std::nullptr_t) {}                      // NOLINT: implicit by design
  RoutineOwner(const Component* component) : key_(component) {}  // NOLINT
  RoutineOwner(const RoutineGroup* group) : key_(group) {}       // NOLINT
  bool operator==(const RoutineOwner&) const = default;

 private:
  friend class RoutineScheduler;
  const void* key_ = nullptr;
};

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the body at once up to its first suspension. The handle is already stale when the
  // routine ended (or was stopped) before suspending; an empty routine gives a null handle.
  RoutineHandle Start(Routine routine, RoutineOwner owner = {});
  // Starts a task on its own. The scheduler shares the frame with the Task object, so the
  // caller may keep it to ask IsDone() and Result(), or let it go. A task that was already
  // started (or awaited) is refused with an error.
  template <class T>
  RoutineHandle Start(Task<T>& task, RoutineOwner owner = {}) {
    if (!task.frame_) return {};
    return StartShared(task.frame_, task.frame_.promise(), owner);
  }
  template <class T>
  RoutineHandle Start(Task<T>&& task, RoutineOwner owner = {}) {
    return Start(task, owner);
  }

  // Stopping a null, stale or finished handle does nothing.
  void Stop(RoutineHandle handle);
  void StopAll(RoutineOwner owner);
  void StopAll();

  bool IsRunning(RoutineHandle handle) const;
  // The owner of a running routine; the null owner for a stale handle.
  RoutineOwner OwnerOf(RoutineHandle handle) const;
  // Routines running (not counting those stopped from inside, still on their way out).
  size_t Count() const;
  size_t Count(RoutineOwner owner) const;

  void Resume(RoutinePhase phase);

 private:
  friend void detail::Suspend(detail::PromiseBase&, coro::coroutine_handle<>, const detail::Wait&);
  friend void detail::StopRunning(detail::PromiseBase&);
  friend void detail::ContinueWith(detail::PromiseBase&, coro::coroutine_handle<>);

  enum class SlotState : uint8_t { Free, Waiting, Running };

  struct Slot {
    coro::coroutine_handle<> resume;  // the innermost frame of the chain, the one that waits
    coro::coroutine_handle<> root;
    detail::PromiseBase* rootPromise = nullptr;
    const void* owner = nullptr;
    uint32_t generation = 1;
    SlotState state = SlotState::Free;
    bool stopRequested = false;
    bool continueNow = false;  // `resume` is an awaiter whose nested frame just ended
    detail::WaitKind wait = detail::WaitKind::None;
    double target = 0;  // game or real time, or frame number, at which the wait is over
    bool (*check)(void*) = nullptr;
    void* context = nullptr;
  };

  struct Entry {
    uint32_t index;
    uint32_t generation;
  };

  RoutineHandle StartRoot(coro::coroutine_handle<> frame, detail::PromiseBase& promise, RoutineOwner owner);
  RoutineHandle StartShared(coro::coroutine_handle<> frame, detail::PromiseBase& promise, RoutineOwner owner);
  void Suspend(uint32_t index, coro::coroutine_handle<> frame, const detail::Wait& wait);
  void Pass(int list);
  void Run(uint32_t index);
  void StopSlot(uint32_t index);
  void Finish(uint32_t index);
  bool Live(RoutineHandle handle) const;

  std::vector<Slot> slots_;  // slot 0 is never used, so a null handle never matches
  std::vector<uint32_t> freeSlots_;
  static constexpr int kTaskList = 3;  // after the three RoutinePhase lists
  std::vector<Entry> waiting_[4];
  bool inPass_[4] = {};
  size_t live_ = 0;                    // slots not free
  const TimeState* time_ = nullptr;  // the engine's clocks, taken at each start and pass
};

}  // namespace engine
