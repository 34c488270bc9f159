#pragma once
// Tasks: awaited asynchronous methods with a result, resumed on the main loop.
//
//   Task<int> CountCrates() {
//     co_await WaitForSecondsRealtime(1.0f);
//     co_return 12;
//   }
//   Routine Show() { const int n = co_await CountCrates(); ... }
//
// A task is a routine that returns a value: it can await everything a routine can, including
// other tasks, and nothing runs until it is awaited or started. Awaiting a task that has not
// started runs it nested under the awaiter (stopping the awaiter stops it); awaiting a
// finished one gives its result at once; awaiting one that is running elsewhere resumes the
// awaiter at the end of the Update phase of the frame it finishes in (the next frame's, if it
// finishes at the end of a frame). A task started on its own (RoutineScheduler::Start) runs like a routine
// while the Task object, if kept, answers IsDone() and Result(). A task whose runner was
// stopped before it finished is stopped for good (IsStopped()), and awaiting it stops the
// awaiter too.
//
// co_await on a Task rvalue moves the result out; on an lvalue it copies it.

#include <optional>
#include <type_traits>
#include <utility>

#include "engine/routine/RoutineFrame.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

template <class T>
struct TaskPromise : PromiseBase {
  Task<T> get_return_object() noexcept;
  void return_value(T value) { result.emplace(std::move(value)); }
  std::optional<T> result;
};

template <>
struct TaskPromise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
};

inline bool TaskOver(void* promise) {
  const auto& p = *static_cast<const PromiseBase*>(promise);
  return p.finished || p.abandoned;
}

template <class T, bool kMoveResult>
class TaskAwaiter {
 public:
  using Frame = coro::coroutine_handle<TaskPromise<T>>;
  explicit TaskAwaiter(Frame task) noexcept : task_(task) {}
  TaskAwaiter(TaskAwaiter&& other) noexcept
      : task_(std::exchange(other.task_, {})), held_(std::exchange(other.held_, false)),
        driving_(other.driving_) {}
  TaskAwaiter(const TaskAwaiter&) = delete;
  TaskAwaiter& operator=(const TaskAwaiter&) = delete;
  ~TaskAwaiter() {
    if (!held_) return;
    PromiseBase& p = task_.promise();
    if (driving_ && !p.finished) p.abandoned = true;
    Release(task_, p);
  }

  bool await_ready() const noexcept { return task_ && task_.promise().finished; }

  template <class P>
  bool await_suspend(coro::coroutine_handle<P> awaiter) {
    PromiseBase& self = PromiseOf(awaiter);
    if (!task_ || task_.promise().abandoned) {
      StopRunning(self);  // nothing will ever answer this await
      return true;
    }
    // Hold the frame while awaiting it: the Task object may go away meanwhile.
    PromiseBase& task = task_.promise();
    ++task.refs;
    held_ = true;
    if (!task.started) {
      driving_ = true;
      return RunNested(task_, self, awaiter);
    }
    Suspend(self, awaiter, Wait{WaitKind::Task, 0, nullptr, &task});
    return true;
  }

  T await_resume() {
    if constexpr (std::is_void_v<T>) {
      return;
    } else if constexpr (kMoveResult) {
      return std::move(*task_.promise().result);
    } else {
      return *task_.promise().result;
    }
  }

 private:
  Frame task_;
  bool held_ = false;
  bool driving_ = false;  // runs the task nested, rather than waiting for its other runner
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
  static_assert(!std::is_reference_v<T>, "A task returns a value; return a pointer instead of a reference");

 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;
  Task(Task&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      frame_ = std::exchange(other.frame_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool IsValid() const { return static_cast<bool>(frame_); }
  bool IsStarted() const { return frame_ && frame_.promise().started; }
  bool IsDone() const { return frame_ && frame_.promise().finished; }
  bool IsStopped() const { return frame_ && frame_.promise().abandoned; }

  // Only once IsDone().
  template <class U = T>
    requires(!std::is_void_v<U>)
  U& Result() {
    return *frame_.promise().result;
  }
  template <class U = T>
    requires(!std::is_void_v<U>)
  const U& Result() const {
    return *frame_.promise().result;
  }

  detail::TaskAwaiter<T, true> operator co_await() && noexcept { return detail::TaskAwaiter<T, true>(frame_); }
  detail::TaskAwaiter<T, false> operator co_await() & noexcept { return detail::TaskAwaiter<T, false>(frame_); }

 private:
  friend class RoutineScheduler;
  friend struct detail::TaskPromise<T>;
  explicit Task(coro::coroutine_handle<promise_type> frame) noexcept : frame_(frame) {}
  void Reset() noexcept {
    if (!frame_) return;
    auto frame = std::exchange(frame_, {});
    detail::Release(frame, frame.promise());
  }

  coro::coroutine_handle<promise_type> frame_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(coro::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(coro::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

}  // namespace engine
