/*
 * Controls tweens and builds sequences through handles that find their tween by slot and
 * generation on each call. When the lookup gives null, setters and controls do nothing and queries
 * answer false, zero or an empty id. Playback controls, delay, loops and speed-based timing are
 * also refused for a tween inside a sequence, while the remaining settings still reach it.
 * Sequences are filled before they start: each addition is placed on the timeline and extends the
 * duration where needed.
 */
#include "engine/tween/Tween.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"

namespace engine {

using detail::SequenceState;
using detail::TweenBase;
using detail::TweenRuntime;

namespace {

// Nested tweens follow their sequence: controls and timing changes on them would fight it.
TweenBase* TopLevel(TweenBase* t, const char* what) {
  // Null passes through without a warning, so callers need one test for both an inactive handle
  // and a refused tween.
  if (t && t->nested) {
    Log::Warning(fmt::format("Tween: {} on a tween inside a sequence is ignored; control the sequence", what));
    return nullptr;
  }
  return t;
}

}  // namespace

TweenBase* TweenHandle::Resolve() const { return manager_ ? manager_->Resolve(slot_, generation_) : nullptr; }

bool TweenHandle::IsActive() const { return Resolve() != nullptr; }
bool TweenHandle::IsPlaying() const {
  const TweenBase* t = Resolve();
  // The playing flag alone is not enough: DriveChild marks a child complete without clearing it.
  return t && t->playing && !t->complete;
}
bool TweenHandle::IsComplete() const {
  const TweenBase* t = Resolve();
  return t && t->complete;
}
bool TweenHandle::IsNested() const {
  const TweenBase* t = Resolve();
  return t && t->nested;
}
float TweenHandle::Elapsed(bool includeLoops) const {
  const TweenBase* t = Resolve();
  if (!t) return 0;
  // A finished tween's last loop is already in completedLoops, so adding position would count it
  // twice: two loops of 1.5 seconds give 3, not 4.5.
  if (t->complete)
    return includeLoops ? t->duration * static_cast<float>(std::max(t->completedLoops, 1)) : t->duration;
  return includeLoops ? static_cast<float>(t->completedLoops) * t->duration + t->position : t->position;
}
float TweenHandle::Duration(bool includeLoops) const {
  const TweenBase* t = Resolve();
  if (!t) return 0;
  if (!includeLoops) return t->duration;
  // Negative loops mean endless repetition, hence infinity. The delay is not part of the result.
  return t->loops < 0 ? std::numeric_limits<float>::infinity() : t->duration * static_cast<float>(t->loops);
}
int TweenHandle::CompletedLoops() const {
  const TweenBase* t = Resolve();
  return t ? t->completedLoops : 0;
}
TweenId TweenHandle::Id() const {
  const TweenBase* t = Resolve();
  return t ? t->hooks->keys[detail::kById] : TweenId{};
}
TweenId TweenHandle::Target() const {
  const TweenBase* t = Resolve();
  return t ? t->hooks->keys[detail::kByTarget] : TweenId{};
}

void TweenHandle::Kill(bool complete) {
  TweenBase* t = TopLevel(Resolve(), "Kill");
  if (!t) return;
  if (complete) TweenRuntime::Complete(*manager_, *t);
  // Completing may have finished it off (auto-kill); the generation says whether it still lives.
  if ((t = Resolve())) TweenRuntime::Kill(*manager_, *t);
}
void TweenHandle::Complete() {
  if (TweenBase* t = TopLevel(Resolve(), "Complete")) TweenRuntime::Complete(*manager_, *t);
}
void TweenHandle::Restart(bool includeDelay) {
  if (TweenBase* t = TopLevel(Resolve(), "Restart")) TweenRuntime::Restart(*manager_, *t, includeDelay);
}
void TweenHandle::Goto(float time, bool andPlay) {
  if (TweenBase* t = TopLevel(Resolve(), "Goto")) TweenRuntime::Goto(*manager_, *t, time, andPlay);
}
void TweenHandle::TogglePause() {
  if (TweenBase* t = TopLevel(Resolve(), "TogglePause")) {
    // Both calls resolve the handle again and repeat the nested check. A finished tween that is
    // not playing stays stopped, because DoPlay declines it.
    if (t->playing)
      DoPause();
    else
      DoPlay();
  }
}
void TweenHandle::DoPause() {
  if (TweenBase* t = TopLevel(Resolve(), "Pause")) {
    t->playing = false;
    // Drive compares the stamp after each callback or child and returns when it has changed. A
    // sequence paused from one of its own callbacks therefore stops there instead of running the
    // items that follow.
    ++t->stamp;
  }
}
void TweenHandle::DoPlay() {
  if (TweenBase* t = TopLevel(Resolve(), "Play"); t && !t->complete) t->playing = true;
}

void TweenHandle::DoSetDelay(float seconds) {
  if (TweenBase* t = TopLevel(Resolve(), "SetDelay")) t->delay = std::max(seconds, 0.0f);
}
void TweenHandle::DoSetLoops(int loops, LoopType type) {
  if (TweenBase* t = TopLevel(Resolve(), "SetLoops")) {
    // The stored count is -1 for endless or at least 1: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    t->loops = loops < 0 ? -1 : std::max(loops, 1);
    t->loopType = type;
  }
}
void TweenHandle::DoSetEase(Ease ease, const EaseOptions& options) {
  if (TweenBase* t = Resolve()) {
    t->ease = ease;
    t->hooks->easeOptions = options;
    // Dropping the curve along with its flag lets the latest of the two setters win.
    t->hooks->curve.reset();
    t->hasCurve = false;
  }
}
void TweenHandle::DoSetCurve(std::shared_ptr<const AnimationCurve> curve) {
  if (TweenBase* t = Resolve()) {
    // The flag is taken before the move empties the pointer. A null curve clears it and leaves the
    // ease set earlier in place.
    t->hasCurve = curve != nullptr;
    t->hooks->curve = std::move(curve);
  }
}
void TweenHandle::DoSetSpeedBased(bool on) {
  if (TweenBase* t = TopLevel(Resolve(), "SetSpeedBased"); t && !t->isSequence) t->speedBased = on;
}
void TweenHandle::DoSetRelative(bool on) {
  if (TweenBase* t = Resolve()) t->relative = on;
}
void TweenHandle::DoSetFrom(bool on) {
  if (TweenBase* t = Resolve()) t->from = on;
}
void TweenHandle::DoSetId(TweenId id) {
  if (TweenBase* t = Resolve()) TweenRuntime::SetKey(*manager_, *t, detail::kById, id);
}
void TweenHandle::DoSetTarget(TweenId target) {
  if (TweenBase* t = Resolve()) {
    TweenRuntime::SetKey(*manager_, *t, detail::kByTarget, target);
    // The guard is filled only while it is null, so a later target changes the key but not an
    // object already held there.
    if (target.IsObject() && t->guard.IsNull()) t->guard = target.AsObject();
  }
}
void TweenHandle::DoSetUpdatePhase(TweenUpdatePhase phase) {
  if (TweenBase* t = Resolve()) t->phase = phase;
}
void TweenHandle::DoSetRealTime(bool on) {
  if (TweenBase* t = Resolve()) t->realTime = on;
}
void TweenHandle::DoSetAutoKill(bool on) {
  if (TweenBase* t = Resolve()) t->autoKill = on;
}
void TweenHandle::DoSetTimeScale(float scale) {
  if (TweenBase* t = Resolve()) t->timeScale = std::max(scale, 0.0f);
}
void TweenHandle::DoSetCallback(CallbackSlot slot, TweenCallback&& callback) {
  TweenBase* t = Resolve();
  if (!t) return;
  switch (slot) {
    case CallbackSlot::Start: t->hooks->onStart = std::move(callback); break;
    case CallbackSlot::Update:
      // Read before the move, which may empty the callback. DriveChild calls onUpdate on the
      // strength of this flag alone, so the two must change together.
      t->hasUpdate = static_cast<bool>(callback);
      t->hooks->onUpdate = std::move(callback);
      break;
    case CallbackSlot::StepComplete: t->hooks->onStepComplete = std::move(callback); break;
    case CallbackSlot::Complete: t->hooks->onComplete = std::move(callback); break;
    case CallbackSlot::Kill: t->hooks->onKill = std::move(callback); break;
  }
}

// Sequences.

void Sequence::DoAdd(Place place, float time, const TweenHandle& tween) {
  TweenBase* s = Resolve();
  if (!s) return;
  // A slot and generation mean something only to the manager that issued them, so a handle from
  // another manager is treated as inactive.
  TweenBase* child = tween.manager_ == manager_ ? tween.Resolve() : nullptr;
  if (!child) {
    Log::Warning("Sequence: the tween to add is not active; ignored");
    return;
  }
  auto& seq = static_cast<SequenceState&>(*s);
  // Adopt can refuse, so it runs before Place touches the timeline. It also marks the child as
  // nested, which bars it from joining a second sequence.
  if (!TweenRuntime::Adopt(seq, *child)) return;
  // After a 2 second tween without delay is appended at 3, a Join would start at 3 and an Append
  // at 5. An Insert time is raised to at least 0 because Place reads a negative one as the current
  // end.
  const float at = place == Place::Append ? seq.duration : place == Place::Join ? seq.lastPlaced : std::max(time, 0.0f);
  TweenRuntime::Place(seq, at, child, TweenCallback());
}

Sequence& Sequence::Append(const TweenHandle& tween) {
  DoAdd(Place::Append, 0, tween);
  return *this;
}
Sequence& Sequence::Join(const TweenHandle& tween) {
  DoAdd(Place::Join, 0, tween);
  return *this;
}
Sequence& Sequence::Insert(float time, const TweenHandle& tween) {
  DoAdd(Place::Insert, time, tween);
  return *this;
}

namespace {
SequenceState* Editable(TweenBase* t) {
  if (!t) return nullptr;
  // Drive holds a reference to the items while callbacks run, so the list must not change once
  // started. A nested sequence's length is already counted in its parent. The cast below is
  // unchecked, so t must come from a Sequence.
  if (t->started || t->nested) {
    Log::Warning("Sequence: a sequence is built before it starts and before it is nested; ignored");
    return nullptr;
  }
  return static_cast<SequenceState*>(t);
}
}  // namespace

Sequence& Sequence::AppendInterval(float seconds) {
  // Only the end moves; lastPlaced stays, so a Join after the interval still lines up with the
  // tween before it.
  if (SequenceState* s = Editable(Resolve())) s->duration += std::max(seconds, 0.0f);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  if (SequenceState* s = Editable(Resolve())) {
    const float shift = std::max(seconds, 0.0f);
    // Equal shifts keep the items sorted by start, which the binary search in Place and the early
    // exit in Drive rely on. Moving lastPlaced too keeps a later Join aligned with its tween.
    for (detail::SequenceItem& item : s->items) item.start += shift;
    s->lastPlaced += shift;
    s->duration += shift;
  }
  return *this;
}
void Sequence::DoInsertCallback(float time, TweenCallback&& callback) {
  // Unlike in DoAdd, a negative time goes through unchanged and puts the callback at the current
  // end. Placing a callback leaves lastPlaced alone, so Join still refers to the last tween.
  if (SequenceState* s = Editable(Resolve())) TweenRuntime::Place(*s, time, nullptr, std::move(callback));
}

}  // namespace engine
