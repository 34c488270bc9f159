#pragma once
// Timed routines: C++20 coroutines the engine resumes on its main loop.
//
//   Routine Blink(Image& image) {
//     while (true) {
//       image.SetEnabled(!image.IsEnabled());
//       co_await WaitForSeconds(0.5f);
//     }
//   }
//   StartRoutine(Blink(image));   // from a component; stops with it
//
// A routine does nothing until it is started. Starting it runs its body at once up to its
// first co_await; the scheduler then resumes it in the phase its awaitable names (see
// Awaitables.h). `co_await OtherRoutine()` runs the other routine nested: the awaiting one goes
// on when it ends, and stopping the outer routine stops the nested one. Tasks (Task.h) are the
// same with a result.
//
// This header is the module's front door: it brings in the awaitables, tasks, the scheduler
// and routine groups.

#include <utility>

#include "engine/routine/RoutineFrame.h"

namespace engine {

class [[nodiscard]] Routine {
 public:
  struct promise_type : detail::PromiseBase {
    Routine get_return_object() noexcept {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    void return_void() noexcept {}
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // False once it was started or awaited (the scheduler or the awaiter holds it then).
  bool IsValid() const { return static_cast<bool>(frame_); }

  detail::ChildAwaiter<promise_type> operator co_await() && noexcept {
    return detail::ChildAwaiter<promise_type>(std::exchange(frame_, {}));
  }

 private:
  friend class RoutineScheduler;
  explicit Routine(coro::coroutine_handle<promise_type> frame) noexcept : frame_(frame) {}
  void Reset() noexcept {
    if (!frame_) return;
    auto frame = std::exchange(frame_, {});
    detail::Release(frame, frame.promise());
  }

  coro::coroutine_handle<promise_type> frame_;
};

}  // namespace engine

#include "engine/routine/Awaitables.h"
#include "engine/routine/RoutineGroup.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"
