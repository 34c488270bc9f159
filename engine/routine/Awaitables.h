#pragma once
// What a routine or task can co_await, and when it runs again. Every one of them suspends, even
// when its condition already holds, so a loop around an await always yields to the frame.
//
//   NextFrame()                  the Update phase of the next frame
//   EndOfFrame()                 after late update; awaited during a frame, that same frame
//   WaitForFixedUpdate()         after the next fixed step's FixedUpdate
//   WaitForSeconds(s)            game time: the Update phase of the first frame whose game time
//                                has reached now + s. A time scale of 0 freezes it.
//   WaitForSecondsRealtime(s)    the same on unscaled time; runs on while the time scale is 0
//   WaitUntil(predicate)         the first Update phase in which predicate() is true
//   WaitWhile(predicate)         the first Update phase in which predicate() is false
//
// The waits on seconds and predicates are first checked in the next Update pass: this frame's
// when awaited before it (in a fixed step or a Start), else the next frame's. NextFrame always
// means a later frame. The predicate is stored in the awaiting frame, so checking it each frame
// allocates nothing.

#include <utility>

#include "engine/routine/RoutineFrame.h"

namespace engine {
namespace detail {

class WaitAwaitable {
 public:
  constexpr explicit WaitAwaitable(Wait wait) noexcept : wait_(wait) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> frame) const {
    Suspend(PromiseOf(frame), frame, wait_);
  }
  void await_resume() const noexcept {}

 private:
  Wait wait_;
};

template <class F, bool kUntil>
class PredicateAwaitable {
 public:
  explicit PredicateAwaitable(F predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(coro::coroutine_handle<P> frame) {
    Suspend(PromiseOf(frame), frame, Wait{WaitKind::Predicate, 0, &Check, this});
  }
  void await_resume() const noexcept {}

 private:
  static bool Check(void* self) {
    return static_cast<bool>(static_cast<PredicateAwaitable*>(self)->predicate_()) == kUntil;
  }
  F predicate_;
};

}  // namespace detail

struct NextFrame : detail::WaitAwaitable {
  constexpr NextFrame() noexcept : WaitAwaitable({detail::WaitKind::NextFrame}) {}
};

struct EndOfFrame : detail::WaitAwaitable {
  constexpr EndOfFrame() noexcept : WaitAwaitable({detail::WaitKind::EndOfFrame}) {}
};

struct WaitForFixedUpdate : detail::WaitAwaitable {
  constexpr WaitForFixedUpdate() noexcept : WaitAwaitable({detail::WaitKind::FixedUpdate}) {}
};

struct WaitForSeconds : detail::WaitAwaitable {
  constexpr explicit WaitForSeconds(float seconds) noexcept
      : WaitAwaitable({detail::WaitKind::GameTime, seconds}) {}
};

struct WaitForSecondsRealtime : detail::WaitAwaitable {
  constexpr explicit WaitForSecondsRealtime(float seconds) noexcept
      : WaitAwaitable({detail::WaitKind::RealTime, seconds}) {}
};

template <class F>
struct WaitUntil : detail::PredicateAwaitable<F, true> {
  explicit WaitUntil(F predicate) : detail::PredicateAwaitable<F, true>(std::move(predicate)) {}
};

template <class F>
struct WaitWhile : detail::PredicateAwaitable<F, false> {
  explicit WaitWhile(F predicate) : detail::PredicateAwaitable<F, false>(std::move(predicate)) {}
};

}  // namespace engine
