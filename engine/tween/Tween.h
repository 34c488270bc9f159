#pragma once
// Handles to tweens and sequences, with their fluent settings and controls. A handle is a small
// value (manager, slot, generation): copy it freely. Once its tween is killed (or finished with
// auto-kill on) the slot's generation moves on and every old handle does nothing, answers
// "inactive" and never reaches the slot's next tween.
//
// Settings take effect when the tween starts (its first update after the delay), so set them right
// after creating it: values such as relative, from and speed-based are resolved then.
//
// A handle belongs to its engine's manager: don't keep one past the engine.
//
// Callbacks hold their captures in place (kTweenCallbackCapacity bytes); a larger capture is a
// compile error. Capture a pointer to big state instead.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/TweenId.h"

namespace engine {

class AnimationCurve;
class TweenManager;

enum class TweenUpdatePhase : uint8_t { Normal, Late };

// Restart: every loop runs start to end. Yoyo: odd loops run back from end to start.
// Incremental: every loop starts where the previous one ended.
enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// Fast: each euler axis turns the short way (350 to 10 is +20 degrees). FastBeyond360: the angles
// are taken as given, so 0 to 720 is two full turns.
enum class RotateMode : uint8_t { Fast, FastBeyond360 };

inline constexpr size_t kTweenCallbackCapacity = 48;
using TweenCallback = InplaceFunction<void(), kTweenCallbackCapacity>;

namespace detail {
struct TweenBase;
struct TweenRuntime;
}  // namespace detail

class TweenHandle {
 public:
  TweenHandle() = default;

  bool IsActive() const;    // alive: not killed, not recycled
  bool IsPlaying() const;   // active, not paused and not complete
  bool IsComplete() const;  // reached its end (stays alive with auto-kill off)
  bool IsNested() const;    // inside a sequence, which alone drives it
  // Seconds played, delay excluded; with includeLoops, completed loops count too.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or all loops (+infinity for infinite loops). A speed-based tween knows its duration
  // once it has started.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  TweenId Id() const;
  TweenId Target() const;

  // Controls on a nested tween are refused with a warning: control its sequence instead.
  void Kill(bool complete = false);  // with complete, jumps to the end (callbacks fire) first
  void Complete();                   // jumps to the end; infinite loops end the current loop
  void Restart(bool includeDelay = true);
  // Jumps to a time (delay excluded, loops included) without firing step or sequence callbacks;
  // the tween is left paused unless andPlay. Reaching the end completes it.
  void Goto(float time, bool andPlay = false);
  void TogglePause();

  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a.manager_ == b.manager_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 protected:
  enum class CallbackSlot : uint8_t { Start, Update, StepComplete, Complete, Kill };

  TweenHandle(TweenManager* manager, uint32_t slot, uint32_t generation)
      : manager_(manager), slot_(slot), generation_(generation) {}
  detail::TweenBase* Resolve() const;

  void DoPause();
  void DoPlay();
  void DoSetDelay(float seconds);
  void DoSetLoops(int loops, LoopType type);
  void DoSetEase(Ease ease, const EaseOptions& options);
  void DoSetCurve(std::shared_ptr<const AnimationCurve> curve);
  void DoSetSpeedBased(bool on);
  void DoSetRelative(bool on);
  void DoSetFrom(bool on);
  void DoSetId(TweenId id);
  void DoSetTarget(TweenId target);
  void DoSetUpdatePhase(TweenUpdatePhase phase);
  void DoSetRealTime(bool on);
  void DoSetAutoKill(bool on);
  void DoSetTimeScale(float scale);
  void DoSetCallback(CallbackSlot slot, TweenCallback&& callback);

  TweenManager* manager_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;

  friend class TweenManager;
  friend class Sequence;
  friend struct detail::TweenRuntime;
};

template <class Self>
class TweenSettings : public TweenHandle {
 public:
  Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }
  // loops: a count, or -1 for infinite.
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }
  Self& SetEase(Ease ease) { return DoSetEase(ease, EaseOptions{}), self(); }
  // Overshoot for back eases, amplitude for elastic ones.
  Self& SetEase(Ease ease, float overshootOrAmplitude) {
    return DoSetEase(ease, EaseOptions::With(ease, overshootOrAmplitude)), self();
  }
  Self& SetEase(Ease ease, float amplitude, float period) {
    EaseOptions o;
    o.amplitude = amplitude;
    o.period = period;
    return DoSetEase(ease, o), self();
  }
  // An authored curve as the ease: progress 0..1 maps onto the curve's time span. The tween shares
  // ownership, so the curve lives as long as any tween uses it.
  Self& SetEase(std::shared_ptr<const AnimationCurve> curve) { return DoSetCurve(std::move(curve)), self(); }
  // The duration becomes a speed: units (or degrees) per second over the tween's distance.
  Self& SetSpeedBased(bool on = true) { return DoSetSpeedBased(on), self(); }
  // The end value is an offset from the start value.
  Self& SetRelative(bool on = true) { return DoSetRelative(on), self(); }
  // Runs from the given value to the current one.
  Self& From(bool on = true) { return DoSetFrom(on), self(); }
  Self& SetId(TweenId id) { return DoSetId(id), self(); }
  // The identity KillByTarget matches. An engine object as target also ties the tween's life to it.
  Self& SetTarget(TweenId target) { return DoSetTarget(target), self(); }
  Self& SetUpdatePhase(TweenUpdatePhase phase) { return DoSetUpdatePhase(phase), self(); }
  // Runs on real time: ignores the time scale (a paused game) and the per-frame clamp.
  Self& SetRealTime(bool on = true) { return DoSetRealTime(on), self(); }
  // With auto-kill off a finished tween stays alive (for Restart or Goto) until killed.
  Self& SetAutoKill(bool on) { return DoSetAutoKill(on), self(); }
  Self& SetTimeScale(float scale) { return DoSetTimeScale(scale), self(); }

  template <class F>
  Self& OnStart(F&& f) { return DoSetCallback(CallbackSlot::Start, TweenCallback(std::forward<F>(f))), self(); }
  template <class F>
  Self& OnUpdate(F&& f) { return DoSetCallback(CallbackSlot::Update, TweenCallback(std::forward<F>(f))), self(); }
  // After every loop, the last included.
  template <class F>
  Self& OnStepComplete(F&& f) {
    return DoSetCallback(CallbackSlot::StepComplete, TweenCallback(std::forward<F>(f))), self();
  }
  template <class F>
  Self& OnComplete(F&& f) { return DoSetCallback(CallbackSlot::Complete, TweenCallback(std::forward<F>(f))), self(); }
  template <class F>
  Self& OnKill(F&& f) { return DoSetCallback(CallbackSlot::Kill, TweenCallback(std::forward<F>(f))), self(); }

  Self& Pause() { return DoPause(), self(); }
  Self& Play() { return DoPlay(), self(); }

 protected:
  TweenSettings() = default;
  TweenSettings(TweenManager* manager, uint32_t slot, uint32_t generation)
      : TweenHandle(manager, slot, generation) {}

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

class Tween final : public TweenSettings<Tween> {
 public:
  Tween() = default;

 private:
  friend class TweenManager;
  Tween(TweenManager* manager, uint32_t slot, uint32_t generation) : TweenSettings(manager, slot, generation) {}
};

// A timeline of tweens, intervals and callbacks. Build it before it starts (its first update);
// the tweens added are then driven by the sequence only, at their place on its timeline. A tween's
// own delay shifts its place; infinite loops inside a sequence play once.
class Sequence final : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(const TweenHandle& tween);              // at the end of the timeline
  Sequence& Join(const TweenHandle& tween);                // alongside the last tween added
  Sequence& Insert(float time, const TweenHandle& tween);  // at a time
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);  // shifts everything already placed
  template <class F>
  Sequence& AppendCallback(F&& f) {
    return DoInsertCallback(-1.0f, TweenCallback(std::forward<F>(f))), *this;
  }
  template <class F>
  Sequence& InsertCallback(float time, F&& f) {
    return DoInsertCallback(time < 0 ? 0.0f : time, TweenCallback(std::forward<F>(f))), *this;
  }

 private:
  friend class TweenManager;
  Sequence(TweenManager* manager, uint32_t slot, uint32_t generation) : TweenSettings(manager, slot, generation) {}
  enum class Place : uint8_t { Append, Join, Insert };
  void DoAdd(Place place, float time, const TweenHandle& tween);
  void DoInsertCallback(float time, TweenCallback&& callback);  // time < 0: at the end
};

}  // namespace engine
