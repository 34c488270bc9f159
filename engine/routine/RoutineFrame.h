#pragma once
// Machinery shared by Routine and Task: the promise every engine coroutine frame is built on,
// the record a suspended frame hands the scheduler to say when it wants to run again, and the
// frame allocator. Game code never names anything in here.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "engine/routine/Coroutine.h"

namespace engine {

class RoutineScheduler;

namespace detail {

// When a suspended routine runs again. FixedUpdate and EndOfFrame wait in their own phase;
// the others are checked in the Update phase.
enum class WaitKind : uint8_t {
  None,         // only stopping ends it
  FixedUpdate,  // the next fixed step
  EndOfFrame,   // the next end of frame
  NextFrame,    // the Update phase of a later frame
  GameTime,     // seconds of scaled time have passed
  RealTime,     // seconds of unscaled time have passed
  Predicate,    // check(context) answers true
  Task,         // the task whose promise is context has finished (or was abandoned)
};

struct Wait {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  bool (*check)(void*) = nullptr;
  void* context = nullptr;
};

// Frames come from a small size-class pool so routines started every frame (nested waits,
// short effects) reuse memory instead of reaching the heap each time.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame) noexcept;

struct PromiseBase;

// Called by awaitables (defined with the scheduler): park the running frame on a wait; stop
// the routine it runs under (taking effect once it has suspended); have the scheduler resume
// `next` as soon as the running frame has suspended.
void Suspend(PromiseBase& promise, coro::coroutine_handle<> frame, const Wait& wait);
void StopRunning(PromiseBase& promise);
void ContinueWith(PromiseBase& promise, coro::coroutine_handle<> next);

// The end of a frame. A nested frame that ends after having suspended hands its awaiter to the
// scheduler, which resumes it once this frame is off the stack. (The shorter symmetric transfer,
// returning the awaiter's handle, needs tail calls, which WebAssembly lacks here.)
struct FinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> frame) noexcept;
  void await_resume() const noexcept {}
};

struct PromiseBase {
  RoutineScheduler* scheduler = nullptr;  // set when the frame first runs
  coro::coroutine_handle<> continuation;  // the frame awaiting this one
  uint32_t slot = 0;                      // the scheduler slot this frame runs under
  // Holders of the frame: the Routine or Task object, the slot running it as a root, and
  // awaiters of it. Only tasks ever have more than one.
  uint32_t refs = 1;
  bool started = false;
  bool runningInline = false;  // its awaiter is running it from inside the await
  bool finished = false;       // reached its end
  bool abandoned = false;  // whatever ran it stopped before it reached its end

  coro::suspend_always initial_suspend() noexcept { return {}; }
  FinalAwaiter final_suspend() noexcept { return {}; }
  // Exceptions are off on the web build; a throwing routine body is a bug, not a control path.
  void unhandled_exception() noexcept { std::terminate(); }

  static void* operator new(std::size_t size) { return AllocateFrame(size); }
  static void operator delete(void* frame) noexcept { FreeFrame(frame); }
};

template <class P>
void FinalAwaiter::await_suspend(coro::coroutine_handle<P> frame) noexcept {
  PromiseBase& p = frame.promise();
  p.finished = true;
  // Ended inside its awaiter's await: that await simply does not suspend.
  if (p.continuation && !p.runningInline) ContinueWith(p, p.continuation);
}

template <class P>
PromiseBase& PromiseOf(coro::coroutine_handle<P> frame) {
  static_assert(std::is_base_of_v<PromiseBase, P>, "Engine awaitables are awaited inside a Routine or a Task");
  return frame.promise();
}

inline void Release(coro::coroutine_handle<> frame, PromiseBase& promise) noexcept {
  if (--promise.refs == 0) frame.destroy();
}

// Runs a not yet started frame nested under its awaiter (same slot; the awaiter goes on when it
// ends), at once up to its first suspension. True when the awaiter must suspend, false when the
// child already ended.
template <class ChildPromise>
bool RunNested(coro::coroutine_handle<ChildPromise> child, PromiseBase& parent,
               coro::coroutine_handle<> parentFrame) {
  PromiseBase& c = child.promise();
  c.scheduler = parent.scheduler;
  c.slot = parent.slot;
  c.continuation = parentFrame;
  c.started = true;
  c.runningInline = true;
  child.resume();
  c.runningInline = false;
  return !c.finished;
}

// Awaiting a routine: the awaiter owns the child frame, so destroying the parent (stopping
// it) destroys the child with it.
template <class ChildPromise>
class ChildAwaiter {
 public:
  explicit ChildAwaiter(coro::coroutine_handle<ChildPromise> child) noexcept : child_(child) {}
  ChildAwaiter(ChildAwaiter&& other) noexcept : child_(std::exchange(other.child_, {})) {}
  ChildAwaiter(const ChildAwaiter&) = delete;
  ChildAwaiter& operator=(const ChildAwaiter&) = delete;
  ~ChildAwaiter() {
    if (!child_) return;
    PromiseBase& p = child_.promise();
    if (p.started && !p.finished) p.abandoned = true;
    Release(child_, p);
  }

  bool await_ready() const noexcept { return !child_; }
  template <class P>
  bool await_suspend(coro::coroutine_handle<P> parent) {
    return RunNested(child_, PromiseOf(parent), parent);
  }
  void await_resume() const noexcept {}

 private:
  coro::coroutine_handle<ChildPromise> child_;
};

}  // namespace detail
}  // namespace engine
