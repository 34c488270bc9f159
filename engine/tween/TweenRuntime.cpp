// The per-frame path of tweens, in one source so that it inlines: the update loop, timing (delays,
// starts, loops with carried-over time, completion), the controls that may also run from inside a
// tween's own callbacks (complete, restart, goto, kill), and what a tweener reads and writes
// (start values, relative and from ends, speed-based durations, the value of each motion).

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenState.h"

namespace engine::detail {
namespace {

// Moves tweens forward and writes their values to transforms or setters. TweenManager::Update
// walks one phase's list and hands each playing tween to StepWithinLoop, or to Step when a delay,
// start, loop end or sequence is involved. Step leads through Start and Advance to Apply, which
// sends tweeners to ApplyTweener and sequences to Drive. CaptureStart must have run before
// ApplyTweener, since it fills the start, end and change that are interpolated. Setters and
// callbacks may control or kill the running tween, so callers save its stamp and stop once Same
// fails, while ExecScope holds back the slot's release.
bool Same(const TweenBase& t, uint32_t stamp) { return t.alive && t.stamp == stamp; }

}  // namespace

// Values.
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

bool IsEulerRotation(const TweenerState& t) {
  return (t.property == TweenProperty::Rotation || t.property == TweenProperty::LocalRotation) &&
         t.valueType != TweenValueType::Quaternion;
}

// For CustomAlpha this returns the whole colour, so CaptureStart can keep the other channels and
// replace only w.
inline TweenValue Read(const TweenerState& t) {
  const Transform* tr = t.transform;
  const bool quaternion = t.valueType == TweenValueType::Quaternion;
  switch (t.property) {
    case TweenProperty::None: return {};
    case TweenProperty::Custom:
    case TweenProperty::CustomAlpha: return t.cold->getter();
    case TweenProperty::Position: return TweenValue::Of(tr->Position());
    case TweenProperty::LocalPosition: return TweenValue::Of(tr->LocalPosition());
    case TweenProperty::LocalScale: return TweenValue::Of(tr->LocalScale());
    case TweenProperty::Rotation:
      return quaternion ? TweenValue::Of(tr->Rotation()) : TweenValue::Of(tr->EulerAngles());
    case TweenProperty::LocalRotation:
      return quaternion ? TweenValue::Of(tr->LocalRotation()) : TweenValue::Of(tr->LocalEulerAngles());
  }
  return {};
}

inline void Write(TweenerState& t, const TweenValue& v) {
  Transform* tr = t.transform;
  const bool quaternion = t.valueType == TweenValueType::Quaternion;
  switch (t.property) {
    case TweenProperty::None: return;
    case TweenProperty::Custom: t.cold->setter(v); return;
    // The colour is read again at each write, so changes made elsewhere to its other channels
    // during the tween survive.
    case TweenProperty::CustomAlpha: {
      TweenValue colour = t.cold->getter();
      colour.w = v.w;
      t.cold->setter(colour);
      return;
    }
    case TweenProperty::Position: tr->SetPosition(v.AsVector3()); return;
    case TweenProperty::LocalPosition: tr->SetLocalPosition(v.AsVector3()); return;
    case TweenProperty::LocalScale: tr->SetLocalScale(v.AsVector3()); return;
    case TweenProperty::Rotation:
      tr->SetRotation(quaternion ? v.AsQuaternion() : Quaternion::Euler(v.AsVector3()));
      return;
    case TweenProperty::LocalRotation:
      tr->SetLocalRotation(quaternion ? v.AsQuaternion() : Quaternion::Euler(v.AsVector3()));
      return;
  }
}

// A straight interpolation at eased progress e; incremental loops add a whole change per loop.
inline void ApplyLerp(TweenerState& t, float e, int loop) {
  // Slerp works from start and end directly. The component-wise change that CaptureStart stores
  // means nothing for a rotation and is not read here.
  if (t.valueType == TweenValueType::Quaternion) {
    Write(t, e == 1.0f ? t.cold->end : TweenValue::Of(Quaternion::Slerp(t.start.AsQuaternion(), t.cold->end.AsQuaternion(), e)));
    return;
  }
  // Progress 1 writes the end value itself, not start + change, which may round off it.
  TweenValue v = e == 1.0f ? t.cold->end : t.start + t.change * e;
  // With start 0, change 10, loop 2 and e 0.5 this gives 5 + 20 = 25, so each loop begins where
  // the one before it ended.
  if (t.loopType == LoopType::Incremental && loop != 0) v = v + t.change * static_cast<float>(loop);
  Write(t, v);
}

// An offset (punch, shake) on top of the start value; rotation offsets are euler degrees.
void WriteOffset(TweenerState& t, Vector3 offset) {
  // The offset is the right-hand factor, so it turns about the axes of the start rotation rather
  // than those of the parent space.
  if (t.valueType == TweenValueType::Quaternion)
    Write(t, TweenValue::Of(t.start.AsQuaternion() * Quaternion::Euler(offset)));
  else
    Write(t, TweenValue::Of(t.start.AsVector3() + offset));
}

// Brings an angle into -180..180. fmod keeps the sign and leaves less than a full turn, so one
// correction is enough: 350 becomes -10, -190 becomes 170, and exactly 180 or -180 stays as it is.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

// Gives the distance that a speed is divided into, in the units of the value, or degrees for
// quaternions. It reads change, end and the built path, so CaptureStart calls it last. A jump
// counts only its straight travel, not the height of its hops.
float Magnitude(const TweenerState& t) {
  const TweenValue& c = t.change;
  switch (t.motion) {
    case TweenMotion::Path: return t.cold->path.Length();
    case TweenMotion::Jump: return c.AsVector3().Length();
    case TweenMotion::Punch:
    case TweenMotion::Shake: return 0;
    case TweenMotion::Lerp: break;
  }
  switch (t.valueType) {
    case TweenValueType::Float: return std::abs(c.x);
    case TweenValueType::Vector2: return c.AsVector2().Length();
    case TweenValueType::Vector3: return c.AsVector3().Length();
    case TweenValueType::Quaternion: return Angle(t.start.AsQuaternion(), t.cold->end.AsQuaternion());
    case TweenValueType::Color: return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z + c.w * c.w);
  }
  return 0;
}

// Stateless noise, so a shake is the same for a seed however it is stepped or rewound.
uint32_t Mix(uint32_t x) {
  // Shifted xors and odd multipliers can each be undone, so two different inputs never mix to the
  // same output.
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}
// Dropping 8 bits leaves 24, which a float holds exactly, so the result reaches 0 but never 1. The
// salt gives independent draws for the same index.
float Random01(uint32_t seed, uint32_t index, uint32_t salt) {
  return static_cast<float>(Mix(seed ^ Mix(index * 0x9e3779b9u + salt)) >> 8) * (1.0f / 16777216.0f);
}
// A uniform height z and a uniform angle around the axis spread directions evenly over the sphere.
// It uses up salt and salt + 1, so callers must keep their salts at least two apart. The max stops
// rounding from handing sqrt a negative number.
Vector3 RandomDirection(uint32_t seed, uint32_t index, uint32_t salt) {
  const float z = Random01(seed, index, salt) * 2.0f - 1.0f;
  const float phi = Random01(seed, index, salt + 1) * 2.0f * kPi;
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}

// Shake point i of n (0 and n are the rest position): alternately on either side of a base
// direction, each turned by up to `randomness` degrees, fading with time when asked.
Vector3 ShakePoint(const TweenerState& t, int i, int n) {
  if (i <= 0 || i >= n) return {};
  const auto index = static_cast<uint32_t>(i);
  // Index 0 is fixed, so all points of one shake share the same axis; only the sign changes,
  // positive for odd i and negative for even.
  const Vector3 base = RandomDirection(t.cold->seed, 0, 101) * ((i & 1) ? 1.0f : -1.0f);
  const float angle = (Random01(t.cold->seed, index, 7) * 2.0f - 1.0f) * t.cold->randomness;
  const Vector3 dir = Quaternion::AngleAxis(angle, RandomDirection(t.cold->seed, index, 13)) * base;
  // With n = 10 the strength falls from 0.9 at point 1 to 0.1 at point 9, reaching the rest
  // position without a jump.
  const float fade = t.cold->fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
  // Strength is applied per axis after the turn, so an axis given 0 stays still whatever the
  // random direction.
  return Scale(t.cold->given.AsVector3(), dir) * fade;
}

// `here` is the path's point at e, already evaluated for the position.
void OrientAlongPath(TweenerState& t, float e, Vector3 here) {
  const PathOptions& o = t.cold->pathOptions;
  // A look-ahead of 0 would compare the point with itself and give no direction, hence the small
  // minimum.
  const float ahead = std::max(o.lookAhead, 0.001f);
  Vector3 dir;
  if (t.cold->path.IsClosed()) {
    // On a closed path the point ahead wraps past the start: e 0.95 with 0.1 ahead looks at 0.05.
    float p = e + ahead;
    p -= std::floor(p);
    dir = t.cold->path.Evaluate(p) - here;
  } else if (e + ahead <= 1.0f) {
    dir = t.cold->path.Evaluate(e + ahead) - here;
  } else {
    // Near the end of an open path there is no point far enough ahead, so the direction of the
    // last stretch is held instead of shrinking to nothing.
    dir = t.cold->path.EndPoint() - t.cold->path.Evaluate(std::max(0.0f, 1.0f - ahead));
  }
  // Coinciding points give no direction to look in; the rotation already set is kept.
  if (dir.SqrLength() <= 1e-12f) return;
  const Quaternion q = Quaternion::LookRotation(dir, o.up);
  if (t.property == TweenProperty::LocalPosition)
    t.transform->SetLocalRotation(q);
  else
    t.transform->SetRotation(q);
}

}  // namespace

// Runs from Start, after the delay, so it sees the target as it is then. The order matters: read
// the current value, settle start and end, derive change, and only then turn a speed into a
// duration.
void TweenRuntime::CaptureStart(TweenManager&, TweenerState& t) {
  if (t.property == TweenProperty::None) return;
  const TweenValue current = Read(t);
  switch (t.motion) {
    case TweenMotion::Lerp: {
      TweenValue target = t.cold->given;
      // Copying the current colour first makes the change in the other channels zero.
      if (t.property == TweenProperty::CustomAlpha) {
        target = current;
        target.w = t.relative ? current.w + t.cold->given.w : t.cold->given.w;
      } else if (t.relative) {
        target = t.valueType == TweenValueType::Quaternion
                     ? TweenValue::Of(current.AsQuaternion() * t.cold->given.AsQuaternion())
                     : current + t.cold->given;
      }
      // A from tween swaps the two ends: it begins at the given value and finishes where the
      // target is now. A relative value has already been added to the current one by this point.
      t.start = t.from ? target : current;
      t.cold->end = t.from ? current : target;
      // Takes the short way round on each axis. From 350 to 10 the difference of -340 wraps to 20,
      // so the end becomes 370 and the lerp never crosses the long side.
      if (IsEulerRotation(t) && t.rotateMode == RotateMode::Fast && !t.relative) {
        t.cold->end.x = t.start.x + WrapDegrees(t.cold->end.x - t.start.x);
        t.cold->end.y = t.start.y + WrapDegrees(t.cold->end.y - t.start.y);
        t.cold->end.z = t.start.z + WrapDegrees(t.cold->end.z - t.start.z);
      }
      break;
    }
    case TweenMotion::Path: {
      const Vector3 origin = current.AsVector3();
      // The offsets are resolved in place, so capturing twice would shift the path twice. Restart
      // leaves started set and so does not come back here.
      if (t.relative)
        for (Vector3& w : t.cold->waypoints) w += origin;
      const PathOptions& o = t.cold->pathOptions;
      t.cold->path.Build(origin, t.cold->waypoints, o.type, o.closed, o.resolution);
      t.start = current;
      t.cold->end = TweenValue::Of(t.cold->path.EndPoint());
      break;
    }
    case TweenMotion::Jump:
      t.start = current;
      t.cold->end = t.relative ? current + t.cold->given : t.cold->given;
      break;
    case TweenMotion::Punch:
    case TweenMotion::Shake:
      t.start = current;
      t.cold->end = current;
      break;
  }
  t.change = t.cold->end - t.start;
  // Until now duration held a speed: 12 units at 4 per second become 3 seconds. A speed of zero or
  // less gives duration 0. Punch and shake have no travel to measure, so their duration stays in
  // seconds.
  if (t.speedBased && t.motion != TweenMotion::Punch && t.motion != TweenMotion::Shake) {
    const float speed = t.duration;
    t.duration = speed > 0 ? Magnitude(t) / speed : 0.0f;
  }
}

void TweenRuntime::ApplyTweener(TweenerState& t, int loop, float position) {
  if (t.property == TweenProperty::None) return;
  const float d = t.duration;
  // A zero duration counts as already at the end, which also avoids dividing by it.
  float u = d > 0 ? std::min(position / d, 1.0f) : 1.0f;
  // Progress is reversed before easing, so the way back retraces the same curve.
  if (t.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0f - u;
  const float e = EaseOf(t, u);
  const float increments = t.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;

  switch (t.motion) {
    case TweenMotion::Lerp: ApplyLerp(t, e, loop); return;
    case TweenMotion::Path: {
      const Vector3 here = t.cold->path.Evaluate(e);
      Vector3 p = here;
      // Only the written position is shifted by earlier loops. The unshifted point goes to
      // OrientAlongPath, which subtracts it from other points of the unshifted path.
      if (increments != 0) p += t.change.AsVector3() * increments;
      Write(t, TweenValue::Of(p));
      if (t.cold->pathOptions.lookAhead >= 0) OrientAlongPath(t, e, here);
      return;
    }
    case TweenMotion::Jump: {
      Vector3 p = e == 1.0f ? t.cold->end.AsVector3() : LerpUnclamped(t.start.AsVector3(), t.cold->end.AsVector3(), e);
      if (increments != 0) p += t.change.AsVector3() * increments;
      // Hops run on linear time: equal hops whatever the ease of the travel.
      float hop = u * static_cast<float>(t.cold->count);
      hop -= std::floor(hop);
      // 4h(1 - h) is a parabola that is 0 at both ends of a hop and 1 in the middle. With power 2,
      // count 3 and u 0.5, hop is 0.5 and y rises by 2; at u = 1 hop is 0, so the jump lands on
      // its end.
      p.y += t.cold->power * 4.0f * hop * (1.0f - hop);
      Write(t, TweenValue::Of(p));
      return;
    }
    case TweenMotion::Punch: {
      // Eases that overshoot 0..1 also rest on the start value, and the final write restores it
      // without rounding error.
      if (e <= 0.0f || e >= 1.0f) {
        Write(t, t.start);
        return;
      }
      // The sine makes count half swings over the tween and 1 - e damps them. With count 4 and e
      // 0.125 the swing is 1 and the offset is 0.875 of the given vector. Swings to the opposite
      // side are scaled by elasticity, so 0 removes them.
      const float swing = std::sin(kPi * static_cast<float>(t.cold->count) * e);
      const float side = swing >= 0 ? swing : swing * t.cold->elasticity;
      WriteOffset(t, t.cold->given.AsVector3() * ((1.0f - e) * side));
      return;
    }
    case TweenMotion::Shake: {
      if (e <= 0.0f || e >= 1.0f) {
        Write(t, t.start);
        return;
      }
      // Points 0 and n are both at rest, so at least two steps are needed for one point that
      // moves.
      const int n = std::max(2, t.cold->count);
      const float x = e * static_cast<float>(n);
      // Rounding can lift x to n when e is just below 1, so i is capped. With n = 10 and e 0.35, x
      // is 3.5 and the offset lies halfway between points 3 and 4.
      const int i = std::min(static_cast<int>(x), n - 1);
      const float f = x - static_cast<float>(i);
      WriteOffset(t, LerpUnclamped(ShakePoint(t, i, n), ShakePoint(t, i + 1, n), f));
      return;
    }
  }
}


// Timing.


void TweenRuntime::Kill(TweenManager& m, TweenBase& t) {
  // alive is cleared before any callback runs, so a kill repeated from inside onKill returns here.
  if (!t.alive) return;
  t.alive = false;
  t.playing = false;
  ++t.stamp;
  // A wrapped counter skips 0. The new number makes existing list entries for this slot stale,
  // which is how Update drops them.
  if (++t.generation == 0) t.generation = 1;
  Unlink(m, t, kById);
  Unlink(m, t, kByTarget);
  t.recyclePending = true;
  // Released when this scope, and any step of the tween still running below it, ends.
  ExecScope scope(m, t);
  // Children are killed before the sequence's own onKill, while items still lists them; Release
  // clears that list later.
  if (t.isSequence)
    for (SequenceItem& item : static_cast<SequenceState&>(t).items)
      if (item.tween) Kill(m, *item.tween);
  if (t.hooks->onKill) t.hooks->onKill();
}

void TweenRuntime::Release(TweenManager& m, TweenBase& t) {
  // Callbacks, curve, getter and setter are dropped now, so whatever they hold is not kept until
  // the slot is used again.
  t.recyclePending = false;
  TweenHooks& h = *t.hooks;
  h.onUpdate.Reset();
  h.onStart.Reset();
  h.onStepComplete.Reset();
  h.onComplete.Reset();
  h.onKill.Reset();
  h.curve.reset();
  h.keys[kById] = h.keys[kByTarget] = TweenId{};
  t.hasUpdate = false;
  t.hasCurve = false;
  t.hooks->owner = nullptr;
  t.nested = false;
  if (t.isSequence) {
    auto& s = static_cast<SequenceState&>(t);
    s.items.clear();  // keeps its capacity for the slot's next sequence
    m.sequences_->Release(s);
  } else {
    auto& w = static_cast<TweenerState&>(t);
    w.cold->getter.Reset();
    w.cold->setter.Reset();
    w.transform = nullptr;
    // Swapping hands the path's buffers to the spare list without copying and leaves empty ones in
    // this slot. Once the list is at its limit the buffers stay here.
    if (w.motion == TweenMotion::Path && m.pathSpares_.size() < TweenManager::kPathSpareLimit) {
      m.pathSpares_.emplace_back();
      std::swap(m.pathSpares_.back().waypoints, w.cold->waypoints);
      std::swap(m.pathSpares_.back().path, w.cold->path);
    }
    m.tweeners_->Release(w);
  }
}

// Spends dt on the delay first and passes on only what is left: with a delay of 1.0, 0.9 elapsed
// and dt 0.3, the tween starts and advances by 0.2 in the same frame.
void TweenRuntime::Step(TweenManager& m, TweenBase& t, float dt) {
  ExecScope scope(m, t);
  if (t.delayElapsed < t.delay) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return;
    dt = t.delayElapsed - t.delay;
    t.delayElapsed = t.delay;
  }
  if (!t.started && !Start(m, t, true)) return;
  Advance(m, t, dt);
}

// Returns false when a getter or onStart controlled or killed the tween, and the caller must then
// stop. started is set first, so a control called from onStart does not start it again.
bool TweenRuntime::Start(TweenManager& m, TweenBase& t, bool events) {
  t.started = true;
  const uint32_t stamp = t.stamp;
  if (t.isSequence)
    static_cast<SequenceState&>(t).lastTimeline = -1;
  else
    CaptureStart(m, static_cast<TweenerState&>(t));
  if (!Same(t, stamp)) return false;
  if (!events || !t.hooks->onStart) return true;
  t.hooks->onStart();
  return Same(t, stamp);
}

void TweenRuntime::Advance(TweenManager& m, TweenBase& t, float dt) {
  if (t.complete) return;
  const uint32_t stamp = t.stamp;
  const float d = t.duration;
  float pos = t.position + dt;
  if (pos < d) {
    t.position = pos;
    Apply(m, t, t.completedLoops, pos, true);
    if (t.hasUpdate && Same(t, stamp)) t.hooks->onUpdate();
    return;
  }
  for (;;) {
    // Tested before each loop is closed, so the last loop goes to Finish and its surplus time is
    // dropped. For 3 loops this holds once completedLoops is 2; a negative count never gets here.
    if (t.loops >= 0 && t.completedLoops + 1 >= t.loops) {
      Finish(m, t, stamp, true);
      return;
    }
    // Close this loop on its end value, then carry the leftover time into the next.
    Apply(m, t, t.completedLoops, d, true);
    if (!Same(t, stamp)) return;
    // The count and position move on before onStepComplete, so the callback sees the new loop.
    // With duration 1 and pos 2.2, two loops close and 0.2 is applied in the third.
    ++t.completedLoops;
    pos = d > 0 ? pos - d : 0.0f;
    t.position = pos;
    if (t.hooks->onStepComplete) {
      t.hooks->onStepComplete();
      if (!Same(t, stamp)) return;
    }
    // A yoyo sequence turns round at the end of its timeline, so only the other loop types go back
    // to the beginning.
    if (t.isSequence && t.loopType != LoopType::Yoyo) {
      Rewind(m, static_cast<SequenceState&>(t));
      if (!Same(t, stamp)) return;
    }
    // An empty loop repeated forever takes one loop per update rather than spinning.
    if (pos < d || (d <= 0 && t.loops < 0)) break;
  }
  Apply(m, t, t.completedLoops, pos, true);
  if (t.hasUpdate && Same(t, stamp)) t.hooks->onUpdate();
}

// Marks the tween complete before applying the end value, so code run from there already sees it
// as finished. With events false only onStepComplete and the events inside a sequence are held
// back; onUpdate, onComplete and the automatic kill still happen.
void TweenRuntime::Finish(TweenManager& m, TweenBase& t, uint32_t stamp, bool events) {
  const int lastLoop = t.completedLoops;
  t.position = t.duration;
  t.complete = true;
  t.playing = false;
  Apply(m, t, lastLoop, t.duration, events);
  if (!Same(t, stamp)) return;
  t.completedLoops = lastLoop + 1;
  if (t.hasUpdate) {
    t.hooks->onUpdate();
    if (!Same(t, stamp)) return;
  }
  if (events && t.hooks->onStepComplete) {
    t.hooks->onStepComplete();
    if (!Same(t, stamp)) return;
  }
  if (t.hooks->onComplete) {
    t.hooks->onComplete();
    if (!Same(t, stamp)) return;
  }
  if (t.autoKill && t.complete) Kill(m, t);
}

void TweenRuntime::Apply(TweenManager& m, TweenBase& t, int loop, float position, bool events) {
  if (t.isSequence) {
    auto& s = static_cast<SequenceState&>(t);
    Drive(m, s, TimelineAt(s, loop, position), events);
  } else {
    ApplyTweener(static_cast<TweenerState&>(t), loop, position);
  }
}

void TweenRuntime::Complete(TweenManager& m, TweenBase& t) {
  if (!t.alive || t.complete) return;
  ExecScope scope(m, t);
  // A step of this same tween further up the call stack holds the old stamp and will stop when
  // control returns to it.
  ++t.stamp;
  if (TargetGone(t)) {
    Kill(m, t);
    return;
  }
  t.delayElapsed = t.delay;
  if (!t.started && !Start(m, t, true)) return;
  // Finish applies the loop set here, which decides the final value: a yoyo of 2 loops ends on
  // loop 1, which runs backwards, and so rests on its start value.
  if (t.loops >= 0) t.completedLoops = t.loops - 1;  // infinite loops end the current loop
  Finish(m, t, t.stamp, true);
}

void TweenRuntime::Restart(TweenManager& m, TweenBase& t, bool includeDelay) {
  if (!t.alive) return;
  ExecScope scope(m, t);
  ++t.stamp;
  if (TargetGone(t)) {
    Kill(m, t);
    return;
  }
  t.complete = false;
  t.playing = true;
  t.completedLoops = 0;
  t.position = 0;
  t.delayElapsed = includeDelay ? 0.0f : t.delay;
  // A tween that has not started has no captured values to write; its first step will take them.
  // One that has started keeps its original start values.
  if (!t.started) return;
  if (t.isSequence)
    Rewind(m, static_cast<SequenceState&>(t));
  else
    ApplyTweener(static_cast<TweenerState&>(t), 0, 0);
}

void TweenRuntime::Goto(TweenManager& m, TweenBase& t, float time, bool andPlay) {
  if (!t.alive) return;
  ExecScope scope(m, t);
  ++t.stamp;
  if (TargetGone(t)) {
    Kill(m, t);
    return;
  }
  t.delayElapsed = t.delay;
  if (!t.started && !Start(m, t, true)) return;
  const uint32_t stamp = t.stamp;
  const float d = t.duration;
  time = std::max(time, 0.0f);
  // time leaves out the delay and spans all loops. With duration 2 and 3 loops, 6 or more finishes
  // the tween, while 5 lands in loop 2 at position 1.
  if (t.loops >= 0 && time >= d * static_cast<float>(t.loops)) {
    t.completedLoops = t.loops - 1;
    t.complete = false;
    Finish(m, t, stamp, false);
    return;
  }
  int loop = 0;
  // The cap keeps the conversion within int, where a huge time over a short duration would
  // overflow.
  if (d > 0) loop = static_cast<int>(std::min(std::floor(time / d), static_cast<float>(INT_MAX / 2)));
  if (t.loops >= 0) loop = std::min(loop, t.loops - 1);
  const float pos = std::clamp(time - static_cast<float>(loop) * d, 0.0f, d);
  t.completedLoops = loop;
  t.position = pos;
  t.complete = false;
  t.playing = andPlay;
  Apply(m, t, loop, pos, false);
  if (t.hasUpdate && Same(t, stamp)) t.hooks->onUpdate();
}

}  // namespace engine::detail

namespace engine {

using detail::TweenBase;
using detail::TweenRuntime;

namespace detail {
namespace {

constexpr size_t kPrefetchAhead = 6;

// The common case, inlined into the update loop: a started tweener that stays inside its current
// loop this frame. Everything else (delays, starts, loop ends, sequences) takes TweenRuntime::Step.
inline bool StepWithinLoop(TweenManager& m, TweenBase& base, float dt) {
  // Nothing is changed before these checks pass, so Step can take over with the full dt.
  if (base.isSequence || !base.started || base.complete || base.delayElapsed < base.delay) return false;
  const float pos = base.position + dt;
  if (!(pos < base.duration)) return false;
  auto& t = static_cast<TweenerState&>(base);
  ExecScope scope(m, t);
  const uint32_t stamp = t.stamp;
  t.position = pos;
  // Repeats the lerp case of ApplyTweener without its switch; a change to progress or yoyo
  // handling there must be made here too.
  if (t.motion == TweenMotion::Lerp && t.property != TweenProperty::None) {
    float u = pos / t.duration;
    if (t.loopType == LoopType::Yoyo && (t.completedLoops & 1)) u = 1.0f - u;
    ApplyLerp(t, EaseOf(t, u), t.completedLoops);
  } else {
    TweenRuntime::ApplyTweener(t, t.completedLoops, pos);
  }
  if (t.hasUpdate && Same(t, stamp)) t.hooks->onUpdate();
  return true;
}

}  // namespace
}  // namespace detail

// The update loop.

void TweenManager::Update(TweenUpdatePhase phase, float deltaTime, float unscaledDeltaTime) {
  // A nested pass would compact and resize the list that the outer loop is still walking.
  if (updating_) {
    Log::Error("TweenManager: Update called from inside a tween update; ignored");
    return;
  }
  updating_ = true;
  const int index = phase == TweenUpdatePhase::Late ? 1 : 0;

  // Tweens created since the last update join their phase's list now; those created during this
  // pass wait in incoming_ for the next.
  for (const Entry& e : incoming_) {
    TweenBase& t = *e.tween;
    // Tweens killed or taken into a sequence before their first update never enter a list.
    if (t.generation == e.generation && !t.nested) lists_[t.phase == TweenUpdatePhase::Late ? 1 : 0].push_back(e);
  }
  incoming_.clear();

  std::vector<Entry>& list = lists_[index];
  const ObjectTable& objects = ObjectTable::Get();
  const size_t n = list.size();
  // Survivors are moved down in place. kept never passes i, so no unread entry is overwritten and
  // the update order is preserved.
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    // The loop is bound by memory latency (tweens and the transforms they write are scattered),
    // so fetch a few tweens ahead, and the transform of the one after next.
    if (i + detail::kPrefetchAhead < n) {
      const char* ahead = reinterpret_cast<const char*>(list[i + detail::kPrefetchAhead].tween);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    if (i + 2 < n && !list[i + 2].tween->isSequence)
      if (const Transform* tr = static_cast<const detail::TweenerState*>(list[i + 2].tween)->transform)
        __builtin_prefetch(tr, 1);
    const Entry e = list[i];
    TweenBase& t = *e.tween;
    // Killed (the slot may already hold another tween) or adopted by a sequence: drop the entry.
    if (t.generation != e.generation || t.nested) continue;
    if (t.phase != phase) {
      moved_.push_back(e);
      continue;
    }
    // Checked before playing, so paused tweens of a destroyed object are killed too, and before
    // the step, which would write to it.
    if (!t.guard.IsNull() && !objects.IsAlive(t.guard)) {
      TweenRuntime::Kill(*this, t);
      continue;
    }
    if (t.playing) {
      const float dt = (t.realTime ? unscaledDeltaTime : deltaTime) * t.timeScale;
      if (!detail::StepWithinLoop(*this, t, dt)) TweenRuntime::Step(*this, t, dt);
      // The step may have killed the tween and its slot may already serve another, so only the
      // generation tells whether the entry still holds.
      if (t.generation != e.generation) continue;
    }
    list[kept++] = e;
  }
  list.resize(kept);
  // Tweens that changed phase join the other list after the pass, so that list's next update picks
  // them up.
  for (const Entry& e : moved_) lists_[1 - index].push_back(e);
  moved_.clear();
  updating_ = false;
}

}  // namespace engine
