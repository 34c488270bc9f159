#pragma once
// Tweening: transforms and values driven over time with easing, loops, sequences and delayed
// calls. The engine owns one manager (Engine::Get().Tweens()); it updates normal-phase tweens after
// the components' Update and late-phase tweens after LateUpdate.
//
//   auto& tweens = Engine::Get().Tweens();
//   tweens.KillByTarget(transform);  // the game's convention: one tween per moved object
//   tweens.Move(transform, {0, 2, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete([this] { Land(); });
//
// Timing. A tween starts on its first update after its delay: it reads its start value then (so
// a tween queued behind another starts from where that one left it), fires on-start, and plays.
// Time left over when a loop ends carries into the next; the last loop lands exactly on the end
// value and fires on-complete in the update that reaches it. A tween created during an update
// starts on the next update.
//
// Safety. Tweens are pooled (SetCapacity; exceeding it grows the pool and warns once) and nothing
// is allocated per tween in play. Handles are generational. A tween whose target engine object is
// destroyed is killed without touching it (transform tweens target their scene object). Callbacks
// may kill, complete or create tweens, their own included.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InplaceFunction.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Transform;

namespace detail {
enum class TweenProperty : uint8_t;
struct TweenerState;
struct SequenceState;
template <class T>
class TweenPool;
}  // namespace detail

struct ShakeOptions {
  int vibrato = 10;         // direction changes over the whole shake
  float randomness = 90;    // degrees each direction may stray from straight back-and-forth
  bool fadeOut = true;      // strength falls to nothing by the end
  uint32_t seed = 0;        // same seed, same shake; 0 takes the manager's next seed
};

class TweenManager {
 public:
  static constexpr int kDefaultTweenerCapacity = 200;
  static constexpr int kDefaultSequenceCapacity = 50;
  // Finished path tweens whose storage is kept for the next ones.
  static constexpr size_t kPathSpareLimit = 64;

  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Pools grow to hold at least this many live tweens and sequences; they never shrink.
  void SetCapacity(int tweeners, int sequences);
  int TweenerCapacity() const;
  int SequenceCapacity() const;
  int LiveTweenerCount() const;
  int LiveSequenceCount() const;

  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultAutoKill(bool on) { defaultAutoKill_ = on; }

  // Transforms. Each targets the transform's scene object.
  Tween Move(Transform& transform, Vector3 end, float duration);
  Tween LocalMove(Transform& transform, Vector3 end, float duration);
  Tween Scale(Transform& transform, Vector3 end, float duration);
  Tween Scale(Transform& transform, float end, float duration) { return Scale(transform, Vector3{end, end, end}, duration); }
  Tween Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
  Tween RotateQuaternion(Transform& transform, Quaternion end, float duration);
  Tween LocalRotateQuaternion(Transform& transform, Quaternion end, float duration);

  // Follows waypoints from the current position; relative makes them offsets from it.
  Tween Path(Transform& transform, std::span<const Vector3> waypoints, float duration, const PathOptions& options = {});
  Tween Path(Transform& transform, std::initializer_list<Vector3> waypoints, float duration,
             const PathOptions& options = {}) {
    return Path(transform, std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration, options);
  }
  Tween LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration,
                  const PathOptions& options = {});
  Tween LocalPath(Transform& transform, std::initializer_list<Vector3> waypoints, float duration,
                  const PathOptions& options = {}) {
    return LocalPath(transform, std::span<const Vector3>(waypoints.begin(), waypoints.size()), duration, options);
  }

  // Moves to `end` while hopping `count` times, each hop `power` high (along +Y).
  Tween Jump(Transform& transform, Vector3 end, float power, int count, float duration);
  Tween LocalJump(Transform& transform, Vector3 end, float power, int count, float duration);

  // Punches swing towards `punch` and back, `vibrato` swings in all, fading to the start value;
  // elasticity 0..1 sets how far each swing passes back beyond the start. Rotation is in degrees.
  // Punches and shakes ease linearly unless told otherwise.
  Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

  // Shakes jitter around the start value (strength per axis; degrees for rotation) and end on it.
  Tween ShakePosition(Transform& transform, float duration, Vector3 strength, const ShakeOptions& options = {});
  Tween ShakeRotation(Transform& transform, float duration, Vector3 strength, const ShakeOptions& options = {});
  Tween ShakeScale(Transform& transform, float duration, Vector3 strength, const ShakeOptions& options = {});

  // Any value through a getter and a setter: float, Vector2, Vector3 or Color (colours, alphas,
  // texture offsets, fields of components). Getter and setter captures share the callback limit.
  // Give the tween a target (SetTarget) when they reach into an object that may be destroyed.
  template <class G, class S>
  Tween To(G&& getter, S&& setter, float end, float duration) {
    return ToValue<float>(std::forward<G>(getter), std::forward<S>(setter), end, duration, false);
  }
  template <class G, class S>
  Tween To(G&& getter, S&& setter, Vector2 end, float duration) {
    return ToValue<Vector2>(std::forward<G>(getter), std::forward<S>(setter), end, duration, false);
  }
  template <class G, class S>
  Tween To(G&& getter, S&& setter, Vector3 end, float duration) {
    return ToValue<Vector3>(std::forward<G>(getter), std::forward<S>(setter), end, duration, false);
  }
  template <class G, class S>
  Tween To(G&& getter, S&& setter, Color end, float duration) {
    return ToValue<Color>(std::forward<G>(getter), std::forward<S>(setter), end, duration, false);
  }
  // Moves only the alpha of a colour; the other channels are read afresh on every update.
  template <class G, class S>
  Tween ToAlpha(G&& getter, S&& setter, float endAlpha, float duration) {
    return ToValue<Color>(std::forward<G>(getter), std::forward<S>(setter), Color{0, 0, 0, endAlpha}, duration, true);
  }

  Sequence MakeSequence();

  // Calls fn after `seconds` (game time, or real time).
  template <class F>
  Tween DelayedCall(float seconds, F&& fn, bool realTime = false) {
    return MakeCall(seconds, 1, TweenCallback(std::forward<F>(fn)), TweenUpdatePhase::Normal, realTime, false);
  }
  // Calls fn every `interval` seconds, `loops` times (-1: until killed).
  template <class F>
  Tween RepeatingCall(float interval, int loops, F&& fn, TweenUpdatePhase phase = TweenUpdatePhase::Normal,
                      bool realTime = false) {
    return MakeCall(interval, loops, TweenCallback(std::forward<F>(fn)), phase, realTime, true);
  }

  // Group controls over top-level tweens and sequences (not tweens nested in a sequence: give the
  // sequence the id or target instead). Each answers how many it affected; lookups go through a
  // hashed index, so they cost the same with 10 or 10,000 tweens live.
  int KillById(TweenId id, bool complete = false);
  int KillByTarget(TweenId target, bool complete = false);
  int CompleteById(TweenId id);
  int CompleteByTarget(TweenId target);
  int PauseById(TweenId id);
  int PlayById(TweenId id);
  int CountById(TweenId id) const;      // active ones
  int CountByTarget(TweenId target) const;
  void KillAll(bool complete = false);

  void Update(TweenUpdatePhase phase, float deltaTime, float unscaledDeltaTime);

 private:
  friend class TweenHandle;
  friend class Sequence;
  friend struct detail::TweenRuntime;

  struct Entry {
    detail::TweenBase* tween;
    uint32_t generation;
  };
  enum class Match : uint8_t { Id, Target };
  enum class GroupOp : uint8_t { Kill, KillComplete, Complete, Pause, Play, Count };

  template <class T, class G, class S>
  Tween ToValue(G&& getter, S&& setter, T end, float duration, bool alphaOnly) {
    using GF = std::decay_t<G>;
    using SF = std::decay_t<S>;
    static_assert(std::is_invocable_v<GF&> && std::is_convertible_v<std::invoke_result_t<GF&>, T>,
                  "the getter must return the tweened type");
    static_assert(std::is_invocable_v<SF&, T>, "the setter must take the tweened type");
    static_assert(sizeof(GF) <= kTweenCallbackCapacity && sizeof(SF) <= kTweenCallbackCapacity,
                  "the getter or setter captures more than kTweenCallbackCapacity bytes");
    InplaceFunction<TweenValue(), kTweenCallbackCapacity> get(
        [fn = GF(std::forward<G>(getter))]() mutable { return TweenValue::Of(static_cast<T>(fn())); });
    InplaceFunction<void(const TweenValue&), kTweenCallbackCapacity> set(
        [fn = SF(std::forward<S>(setter))](const TweenValue& v) mutable { fn(v.template As<T>()); });
    return MakeCustom(TweenValueTypeOf<T>(), std::move(get), std::move(set), TweenValue::Of(end), duration, alphaOnly);
  }
  Tween MakeCustom(TweenValueType type, InplaceFunction<TweenValue(), kTweenCallbackCapacity>&& getter,
                   InplaceFunction<void(const TweenValue&), kTweenCallbackCapacity>&& setter, TweenValue end,
                   float duration, bool alphaOnly);
  Tween MakeCall(float interval, int loops, TweenCallback&& fn, TweenUpdatePhase phase, bool realTime, bool repeating);
  Tween MakeTransformTween(Transform& transform, detail::TweenProperty property, TweenValueType type, TweenValue end,
                           float duration, RotateMode mode = RotateMode::Fast);
  Tween MakePath(Transform& transform, bool local, std::span<const Vector3> waypoints, float duration,
                 const PathOptions& options);
  Tween MakeJump(Transform& transform, bool local, Vector3 end, float power, int count, float duration);
  Tween MakePunch(Transform& transform, detail::TweenProperty property, Vector3 punch, float duration, int vibrato, float elasticity);
  Tween MakeShake(Transform& transform, detail::TweenProperty property, float duration, Vector3 strength, const ShakeOptions& options);
  Tween HandleOf(detail::TweenerState& t);

  detail::TweenBase* Resolve(uint32_t slot, uint32_t generation) const;
  int Group(Match match, TweenId value, GroupOp op);
  void GrowLists();

  std::unique_ptr<detail::TweenPool<detail::TweenerState>> tweeners_;
  std::unique_ptr<detail::TweenPool<detail::SequenceState>> sequences_;
  std::vector<Entry> lists_[2];  // by update phase, in start order
  std::vector<Entry> incoming_;  // created since the last update began
  std::vector<Entry> moved_;     // changed phase during a pass
  Ease defaultEase_ = Ease::OutQuad;
  bool defaultAutoKill_ = true;
  bool updating_ = false;
  std::vector<detail::TweenBase*> buckets_[2];  // id and target indexes
  std::vector<Entry> scratch_;                  // tweens gathered by group operations
  // Waypoint and sample storage of finished path tweens. A path tween takes one back, so the
  // slot it lands in (any of the pool's) needs no allocation once a few paths have run.
  struct PathStorage {
    std::vector<Vector3> waypoints;
    TweenPath path;
  };
  std::vector<PathStorage> pathSpares_;
  uint32_t nextSeed_ = 1;
};

}  // namespace engine
