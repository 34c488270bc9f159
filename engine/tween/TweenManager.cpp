/*
 * Creates tweens and sequences, resolves handles, and runs the group controls that kill, complete,
 * pause, play or count by id or target. Each factory takes a pooled slot through NewTweener or
 * NewSequence, which reset it and queue it in incoming_, then fills in its own fields and returns
 * a handle of slot and generation. That generation is compared again whenever a stored entry or
 * handle is used, so a reused slot is never mistaken for the tween that held it before. Pools,
 * update lists and index buckets are sized together, so a pool that grows takes the others with
 * it.
 */
#include "engine/tween/TweenManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenState.h"

namespace engine {

using detail::SequenceState;
using detail::TweenBase;
using detail::TweenerState;
using detail::TweenMotion;
using detail::TweenProperty;
using detail::TweenRuntime;
using detail::kByTarget;

namespace detail {
namespace {

// Puts a reused slot back to defaults, since whatever is not reset here or in the New functions
// carries over from the slot's last tween. The tag keys are not touched here.
void ResetBase(TweenBase& t, Ease ease, bool autoKill) {
  t.alive = true;
  t.playing = true;
  t.started = false;
  t.complete = false;
  t.recyclePending = false;
  t.position = 0;
  t.duration = 0;
  t.delay = 0;
  t.delayElapsed = 0;
  t.timeScale = 1;
  t.loops = 1;
  t.completedLoops = 0;
  // Counted up rather than zeroed, so a stamp remembered from the slot's previous use does not
  // match the new one.
  ++t.stamp;
  // Without this, a tween made with no transform would stay tied to the object of the slot's
  // previous tween.
  t.guard = {};
  t.phase = TweenUpdatePhase::Normal;
  t.loopType = LoopType::Restart;
  t.ease = ease;
  t.hooks->easeOptions = {};
  t.autoKill = autoKill;
  t.realTime = false;
  t.speedBased = false;
  t.relative = false;
  t.from = false;
  t.hooks->owner = nullptr;
  t.nested = false;
  t.hasUpdate = false;
  t.hasCurve = false;
}

// Hands out a free slot, growing the pool first when it is full. flag is passed on to Reserve and
// is kSequenceBit for sequences, 0 for tweeners.
template <class T>
T& Take(TweenPool<T>& pool, uint32_t flag, const char* what) {
  if (pool.Full()) {
    // Doubles with a floor of 16: a full pool of 200 grows to 400, and one of capacity 0 grows to
    // 16, where doubling alone would leave it at 0.
    const size_t grown = std::max<size_t>(pool.Capacity() * 2, 16);
    // Warns on the first growth of each pool only; later growth is silent.
    if (!pool.warned) {
      pool.warned = true;
      Log::Warning(fmt::format("TweenManager: more than {} {} are live; capacity raised to {}. Raise SetCapacity "
                               "so the pool does not grow in play.",
                               pool.Capacity(), what, grown));
    }
    pool.Reserve(grown, flag);
  }
  return *pool.Acquire();
}

}  // namespace

TweenerState& TweenRuntime::NewTweener(TweenManager& m, TweenProperty property, TweenValueType type,
                                       Transform* transform) {
  // Read before Take so that growth can be noticed: the lists and hash buckets are sized from pool
  // capacity and must follow it.
  const size_t capacity = m.tweeners_->Capacity();
  TweenerState& t = Take(*m.tweeners_, 0, "tweeners");
  if (m.tweeners_->Capacity() != capacity) m.GrowLists();
  ResetBase(t, m.defaultEase_, m.defaultAutoKill_);
  t.property = property;
  t.valueType = type;
  t.motion = TweenMotion::Lerp;
  t.rotateMode = RotateMode::Fast;
  t.transform = transform;
  t.start = t.change = {};
  // given holds the caller's raw end value. The factories write only that one, because relative,
  // from and speed-based are settings made after creation and resolved at start.
  t.cold->end = t.cold->given = {};
  t.cold->power = 0;
  t.cold->count = 0;
  t.cold->elasticity = 0;
  t.cold->randomness = 0;
  t.cold->seed = 0;
  t.cold->fadeOut = true;
  t.cold->pathOptions = {};
  // clear keeps the vector's capacity, so a reused slot can take a path of similar length without
  // allocating.
  t.cold->waypoints.clear();
  if (transform) {
    t.guard = transform->GetSceneObject().Id();
    // Must come after ResetBase: SetKey links a tween into the target index only while alive is
    // set. The scene object serves as both guard and target, so KillByTarget works on transform
    // tweens with no SetTarget call.
    TweenRuntime::SetKey(m, t, kByTarget, TweenId(t.guard));
  }
  // New tweens wait in incoming_ instead of going straight into lists_. The generation stored
  // beside the pointer shows later whether the entry still means this tween.
  m.incoming_.push_back({&t, t.generation});
  return t;
}

SequenceState& TweenRuntime::NewSequence(TweenManager& m) {
  const size_t capacity = m.sequences_->Capacity();
  SequenceState& s = Take(*m.sequences_, kSequenceBit, "sequences");
  if (m.sequences_->Capacity() != capacity) m.GrowLists();
  // The manager's default ease is passed over for sequences, so changing that default does not
  // also bend the timeline its tweens are placed on.
  ResetBase(s, Ease::Linear, m.defaultAutoKill_);
  s.items.clear();
  s.lastTimeline = -1;
  s.lastPlaced = 0;
  m.incoming_.push_back({&s, s.generation});
  return s;
}

}  // namespace detail

TweenManager::TweenManager()
    : tweeners_(std::make_unique<detail::TweenPool<TweenerState>>()),
      sequences_(std::make_unique<detail::TweenPool<SequenceState>>()) {
  SetCapacity(kDefaultTweenerCapacity, kDefaultSequenceCapacity);
  pathSpares_.reserve(kPathSpareLimit);
}

// Defined here, where TweenState.h is included, because destroying the pools needs their full
// types.
TweenManager::~TweenManager() = default;

// Sizes both pools and everything that depends on them. Negative arguments count as 0.
void TweenManager::SetCapacity(int tweeners, int sequences) {
  // Taken before Reserve so that the loop below visits only the slots this call adds.
  const size_t oldSequences = sequences_->Capacity();
  tweeners_->Reserve(static_cast<size_t>(std::max(tweeners, 0)), 0);
  sequences_->Reserve(static_cast<size_t>(std::max(sequences, 0)), detail::kSequenceBit);
  // Room for a typical timeline in every new sequence, so building one allocates nothing.
  for (size_t i = oldSequences; i < sequences_->Capacity(); ++i) sequences_->At(static_cast<uint32_t>(i))->items.reserve(8);
  GrowLists();
}

// Gives each list room for every slot of both pools, then rebuilds the index if it has become too
// small. With 200 tweeners and 50 sequences, each list reserves 250 entries and Rehash asks for
// 512 buckets, the first power of two from 16 up that reaches 500.
void TweenManager::GrowLists() {
  const size_t total = tweeners_->Capacity() + sequences_->Capacity();
  for (auto& list : lists_) list.reserve(total);
  incoming_.reserve(total);
  moved_.reserve(total);
  scratch_.reserve(total);
  TweenRuntime::Rehash(*this);
}

int TweenManager::TweenerCapacity() const { return static_cast<int>(tweeners_->Capacity()); }
int TweenManager::SequenceCapacity() const { return static_cast<int>(sequences_->Capacity()); }
int TweenManager::LiveTweenerCount() const { return static_cast<int>(tweeners_->Live()); }
int TweenManager::LiveSequenceCount() const { return static_cast<int>(sequences_->Live()); }

// Turns a handle's numbers into a live tween, or null. kSequenceBit in the slot picks the pool and
// is masked off to give the index, so slot kSequenceBit | 3 is sequence 3 while slot 3 is tweener
// 3.
TweenBase* TweenManager::Resolve(uint32_t slot, uint32_t generation) const {
  TweenBase* t = (slot & detail::kSequenceBit) ? static_cast<TweenBase*>(sequences_->At(slot & ~detail::kSequenceBit))
                                                : static_cast<TweenBase*>(tweeners_->At(slot));
  // A matching slot is not enough: once it is reused its generation differs, and the old handle
  // gets null.
  return t && t->alive && t->generation == generation ? t : nullptr;
}

Tween TweenManager::HandleOf(TweenerState& t) { return Tween(this, t.hooks->slot, t.generation); }

// Creation.

Tween TweenManager::MakeTransformTween(Transform& transform, TweenProperty property, TweenValueType type,
                                       TweenValue end, float duration, RotateMode mode) {
  TweenerState& t = TweenRuntime::NewTweener(*this, property, type, &transform);
  t.cold->given = end;
  // A negative duration becomes 0.
  t.duration = std::max(duration, 0.0f);
  t.rotateMode = mode;
  return HandleOf(t);
}

Tween TweenManager::Move(Transform& transform, Vector3 end, float duration) {
  // Position and LocalPosition differ only in the property tag; the end value is stored as given,
  // with no conversion between spaces here.
  return MakeTransformTween(transform, TweenProperty::Position, TweenValueType::Vector3, TweenValue::Of(end), duration);
}
Tween TweenManager::LocalMove(Transform& transform, Vector3 end, float duration) {
  return MakeTransformTween(transform, TweenProperty::LocalPosition, TweenValueType::Vector3, TweenValue::Of(end),
                            duration);
}
Tween TweenManager::Scale(Transform& transform, Vector3 end, float duration) {
  return MakeTransformTween(transform, TweenProperty::LocalScale, TweenValueType::Vector3, TweenValue::Of(end), duration);
}
Tween TweenManager::Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
  // Euler ends stay a Vector3 so that angles beyond 360 survive for FastBeyond360. A quaternion
  // cannot hold a count of turns, so the quaternion versions take no mode.
  return MakeTransformTween(transform, TweenProperty::Rotation, TweenValueType::Vector3, TweenValue::Of(endEuler),
                            duration, mode);
}
Tween TweenManager::LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode) {
  return MakeTransformTween(transform, TweenProperty::LocalRotation, TweenValueType::Vector3, TweenValue::Of(endEuler),
                            duration, mode);
}
Tween TweenManager::RotateQuaternion(Transform& transform, Quaternion end, float duration) {
  return MakeTransformTween(transform, TweenProperty::Rotation, TweenValueType::Quaternion, TweenValue::Of(end),
                            duration);
}
Tween TweenManager::LocalRotateQuaternion(Transform& transform, Quaternion end, float duration) {
  return MakeTransformTween(transform, TweenProperty::LocalRotation, TweenValueType::Quaternion, TweenValue::Of(end),
                            duration);
}

Tween TweenManager::MakePath(Transform& transform, bool local, std::span<const Vector3> waypoints, float duration,
                             const PathOptions& options) {
  TweenerState& t = TweenRuntime::NewTweener(*this, local ? TweenProperty::LocalPosition : TweenProperty::Position,
                                             TweenValueType::Vector3, &transform);
  t.motion = TweenMotion::Path;
  t.duration = std::max(duration, 0.0f);
  // When the slot's own buffer is too small, swaps in the buffers of a spare path to save an
  // allocation. The small buffers land in the spare and are freed by pop_back. The spare may still
  // be too short, in which case assign grows it.
  if (t.cold->waypoints.capacity() < waypoints.size() && !pathSpares_.empty()) {
    std::swap(t.cold->waypoints, pathSpares_.back().waypoints);
    std::swap(t.cold->path, pathSpares_.back().path);
    pathSpares_.pop_back();
  }
  t.cold->pathOptions = options;
  // Copies the points, so the caller's span need only last for this call.
  t.cold->waypoints.assign(waypoints.begin(), waypoints.end());
  return HandleOf(t);
}
Tween TweenManager::Path(Transform& transform, std::span<const Vector3> waypoints, float duration,
                         const PathOptions& options) {
  return MakePath(transform, false, waypoints, duration, options);
}
Tween TweenManager::LocalPath(Transform& transform, std::span<const Vector3> waypoints, float duration,
                              const PathOptions& options) {
  return MakePath(transform, true, waypoints, duration, options);
}

Tween TweenManager::MakeJump(Transform& transform, bool local, Vector3 end, float power, int count, float duration) {
  TweenerState& t = TweenRuntime::NewTweener(*this, local ? TweenProperty::LocalPosition : TweenProperty::Position,
                                             TweenValueType::Vector3, &transform);
  t.motion = TweenMotion::Jump;
  t.cold->given = TweenValue::Of(end);
  t.cold->power = power;
  // At least one jump, so a count of 0 or less still gives one.
  t.cold->count = std::max(count, 1);
  t.duration = std::max(duration, 0.0f);
  return HandleOf(t);
}
Tween TweenManager::Jump(Transform& transform, Vector3 end, float power, int count, float duration) {
  return MakeJump(transform, false, end, power, count, duration);
}
Tween TweenManager::LocalJump(Transform& transform, Vector3 end, float power, int count, float duration) {
  return MakeJump(transform, true, end, power, count, duration);
}

Tween TweenManager::MakePunch(Transform& transform, TweenProperty property, Vector3 punch, float duration,
                              int vibrato, float elasticity) {
  // Rotation punches are typed as quaternions although the punch itself is stored as a Vector3, so
  // given and valueType do not describe the same kind of value here.
  const TweenValueType type =
      property == TweenProperty::LocalRotation ? TweenValueType::Quaternion : TweenValueType::Vector3;
  TweenerState& t = TweenRuntime::NewTweener(*this, property, type, &transform);
  t.motion = TweenMotion::Punch;
  t.cold->given = TweenValue::Of(punch);
  t.cold->count = std::max(vibrato, 1);
  // Kept within 0 to 1: 1.5 is stored as 1 and -0.2 as 0.
  t.cold->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  t.duration = std::max(duration, 0.0f);
  // Replaces the default ease set by NewTweener. A SetEase on the returned handle still overrides
  // it.
  t.ease = Ease::Linear;
  return HandleOf(t);
}
Tween TweenManager::PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(transform, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween TweenManager::PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(transform, TweenProperty::LocalScale, punch, duration, vibrato, elasticity);
}
Tween TweenManager::PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  return MakePunch(transform, TweenProperty::LocalRotation, punch, duration, vibrato, elasticity);
}

Tween TweenManager::MakeShake(Transform& transform, TweenProperty property, float duration, Vector3 strength,
                              const ShakeOptions& options) {
  const TweenValueType type =
      property == TweenProperty::LocalRotation ? TweenValueType::Quaternion : TweenValueType::Vector3;
  TweenerState& t = TweenRuntime::NewTweener(*this, property, type, &transform);
  t.motion = TweenMotion::Shake;
  t.cold->given = TweenValue::Of(strength);
  t.cold->count = std::max(options.vibrato, 1);
  // An angle in degrees, held to 0 to 180.
  t.cold->randomness = std::clamp(options.randomness, 0.0f, 180.0f);
  t.cold->fadeOut = options.fadeOut;
  t.cold->seed = options.seed;
  // Seed 0 asks for a generated one, so successive shakes get different seeds; a caller who passes
  // a nonzero seed keeps it. The counter skips 0 when it wraps, as 0 would read as "not chosen".
  if (t.cold->seed == 0) {
    t.cold->seed = nextSeed_++;
    if (nextSeed_ == 0) nextSeed_ = 1;
  }
  t.duration = std::max(duration, 0.0f);
  t.ease = Ease::Linear;
  return HandleOf(t);
}
Tween TweenManager::ShakePosition(Transform& transform, float duration, Vector3 strength, const ShakeOptions& options) {
  return MakeShake(transform, TweenProperty::LocalPosition, duration, strength, options);
}
Tween TweenManager::ShakeRotation(Transform& transform, float duration, Vector3 strength, const ShakeOptions& options) {
  return MakeShake(transform, TweenProperty::LocalRotation, duration, strength, options);
}
Tween TweenManager::ShakeScale(Transform& transform, float duration, Vector3 strength, const ShakeOptions& options) {
  return MakeShake(transform, TweenProperty::LocalScale, duration, strength, options);
}

Tween TweenManager::MakeCustom(TweenValueType type, InplaceFunction<TweenValue(), kTweenCallbackCapacity>&& getter,
                               InplaceFunction<void(const TweenValue&), kTweenCallbackCapacity>&& setter,
                               TweenValue end, float duration, bool alphaOnly) {
  // With no transform there is no guard and no automatic target. Set an engine object as target if
  // the tween must not outlive what the getter and setter reach.
  TweenerState& t =
      TweenRuntime::NewTweener(*this, alphaOnly ? TweenProperty::CustomAlpha : TweenProperty::Custom, type, nullptr);
  t.cold->getter = std::move(getter);
  t.cold->setter = std::move(setter);
  t.cold->given = end;
  t.duration = std::max(duration, 0.0f);
  return HandleOf(t);
}

Tween TweenManager::MakeCall(float interval, int loops, TweenCallback&& fn, TweenUpdatePhase phase, bool realTime,
                             bool repeating) {
  // A timer is a tweener that drives no property: its duration is the interval and its callback
  // does the work.
  TweenerState& t = TweenRuntime::NewTweener(*this, TweenProperty::None, TweenValueType::Float, nullptr);
  t.duration = std::max(interval, 0.0f);
  // Any negative count means infinite and is stored as -1, while 0 becomes 1: -5 gives -1, 0 gives
  // 1, 3 stays 3.
  t.loops = loops < 0 ? -1 : std::max(loops, 1);
  t.ease = Ease::Linear;
  t.phase = phase;
  t.realTime = realTime;
  // onStepComplete fires after every loop, so 3 loops make 3 calls; onComplete fires at the end of
  // the whole tween.
  if (repeating)
    t.hooks->onStepComplete = std::move(fn);
  else
    t.hooks->onComplete = std::move(fn);
  return HandleOf(t);
}

Sequence TweenManager::MakeSequence() {
  SequenceState& s = TweenRuntime::NewSequence(*this);
  return Sequence(this, s.hooks->slot, s.generation);
}

// Groups.

int TweenManager::Group(Match match, TweenId value, GroupOp op) {
  // Untagged tweens are never linked into a bucket, so an empty tag matches nothing rather than
  // all of them.
  if (value.IsNone()) return 0;
  const int which = match == Match::Id ? detail::kById : detail::kByTarget;
  std::vector<TweenBase*>& buckets = buckets_[which];
  // Gather first: callbacks run by the operation may kill, recycle or create tweens in the chain.
  // The gathered set is a stack frame of scratch_, so a callback may run a group operation too.
  const size_t base = scratch_.size();
  int count = 0;
  for (TweenBase* t = buckets[TweenRuntime::Bucket(value, buckets.size())]; t; t = t->hooks->next[which]) {
    // A chain can mix keys that share a bucket, hence the full comparison. Nested tweens are
    // passed over because only their sequence may control them.
    if (t->hooks->keys[which] != value || !t->alive || t->nested) continue;
    ++count;
    if (op != GroupOp::Count) scratch_.push_back({t, t->generation});
  }
  // Starts at base, not 0: if an outer call holds 3 entries, a group call made from its callback
  // works from index 3 and leaves those 3 alone.
  for (size_t i = base; i < scratch_.size(); ++i) {
    // Copied, because a group call inside a callback can grow scratch_ and move its storage.
    const Entry e = scratch_[i];
    TweenBase& t = *e.tween;
    // An earlier callback in this pass may have killed this tween, and its slot may already hold
    // another.
    if (t.generation != e.generation) continue;
    switch (op) {
      case GroupOp::Kill: TweenRuntime::Kill(*this, t); break;
      case GroupOp::KillComplete:
        TweenRuntime::Complete(*this, t);
        // Completing kills the tween itself when auto-kill is on, or a callback may do so. The
        // check keeps Kill off whatever holds the slot next.
        if (t.generation == e.generation) TweenRuntime::Kill(*this, t);
        break;
      case GroupOp::Complete: TweenRuntime::Complete(*this, t); break;
      case GroupOp::Pause:
        t.playing = false;
        ++t.stamp;
        break;
      case GroupOp::Play:
        // A finished tween kept alive by auto-kill off is not resumed; it needs Restart or Goto.
        if (!t.complete) t.playing = true;
        break;
      case GroupOp::Count: break;
    }
  }
  // Drops this call's frame only, so an outer call finds its entries and the size it loops to
  // unchanged.
  scratch_.resize(base);
  // Counts the tweens matched at the start, including those a callback killed before their turn.
  return count;
}

int TweenManager::KillById(TweenId id, bool complete) {
  return Group(Match::Id, id, complete ? GroupOp::KillComplete : GroupOp::Kill);
}
int TweenManager::KillByTarget(TweenId target, bool complete) {
  return Group(Match::Target, target, complete ? GroupOp::KillComplete : GroupOp::Kill);
}
int TweenManager::CompleteById(TweenId id) { return Group(Match::Id, id, GroupOp::Complete); }
int TweenManager::CompleteByTarget(TweenId target) { return Group(Match::Target, target, GroupOp::Complete); }
int TweenManager::PauseById(TweenId id) { return Group(Match::Id, id, GroupOp::Pause); }
int TweenManager::PlayById(TweenId id) { return Group(Match::Id, id, GroupOp::Play); }
int TweenManager::CountById(TweenId id) const {
  // The cast is sound because Count gathers nothing: scratch_ keeps its size and no tween is
  // touched.
  return const_cast<TweenManager*>(this)->Group(Match::Id, id, GroupOp::Count);
}
int TweenManager::CountByTarget(TweenId target) const {
  return const_cast<TweenManager*>(this)->Group(Match::Target, target, GroupOp::Count);
}

// Kills every top-level tween, running or still queued. An entry met again in a later list is
// skipped, as its generation has moved on.
void TweenManager::KillAll(bool complete) {
  for (std::vector<Entry>* list : {&lists_[0], &lists_[1], &incoming_, &moved_}) {
    // The size is fixed before the walk and entries are read by index, since callbacks may append
    // to the list and move its storage. A tween created while incoming_ itself is walked lands
    // past n and survives.
    const size_t n = list->size();
    for (size_t i = 0; i < n; ++i) {
      const Entry e = (*list)[i];
      TweenBase& t = *e.tween;
      if (t.generation != e.generation || t.nested) continue;
      if (complete) TweenRuntime::Complete(*this, t);
      // Still needed after Complete: with auto-kill off a finished tween stays alive, and an
      // infinite one only ends its current loop.
      if (t.generation == e.generation) TweenRuntime::Kill(*this, t);
    }
  }
}

}  // namespace engine
