// Sequences: a timeline of child tweens and callbacks. Each update the sequence moves its
// timeline from where it was to where it is now and brings every child it passes up to date:
// children in start order going forwards (so a later tween of the same property wins and starts
// from where the earlier one ended), in reverse going backwards (yoyo loops, rewinds). Children
// are placed absolutely, so a jump of any size leaves each one exactly where the timeline says.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenState.h"

namespace engine::detail {

float TweenRuntime::TimelineAt(const SequenceState& s, int loop, float position) {
  const float d = s.duration;
  if (d <= 0) return 0;
  float u = std::clamp(position / d, 0.0f, 1.0f);
  if (s.loopType == LoopType::Yoyo && (loop & 1)) u = 1.0f - u;
  if (s.ease != Ease::Linear || s.hasCurve) u = std::clamp(EaseOf(s, u), 0.0f, 1.0f);
  return u >= 1.0f ? d : u * d;
}

void TweenRuntime::Drive(TweenManager& m, SequenceState& s, float to, bool events) {
  const float from = s.lastTimeline;
  if (to == from) return;
  s.lastTimeline = to;
  const uint32_t stamp = s.stamp;
  std::vector<SequenceItem>& items = s.items;  // fixed once the sequence has started
  const size_t n = items.size();
  if (to > from) {
    for (size_t i = 0; i < n; ++i) {
      SequenceItem& item = items[i];
      if (item.start > to) break;
      if (!item.tween) {
        // A callback fires when the timeline passes it; -1 as `from` takes in those at 0.
        if (events && item.start > from) {
          item.callback();
          if (!s.alive || s.stamp != stamp) return;
        }
        continue;
      }
      if (from >= item.start + item.duration && item.tween->complete) continue;
      DriveChild(m, *item.tween, to - item.start, events);
      if (!s.alive || s.stamp != stamp) return;
    }
  } else {
    for (size_t i = n; i-- > 0;) {
      SequenceItem& item = items[i];
      if (item.start > from) continue;
      if (!item.tween) {
        if (events && item.start >= to && item.start < from) {
          item.callback();
          if (!s.alive || s.stamp != stamp) return;
        }
        continue;
      }
      if (!item.tween->started || to >= item.start + item.duration) continue;
      DriveChild(m, *item.tween, to - item.start, events);
      if (!s.alive || s.stamp != stamp) return;
    }
  }
}

void TweenRuntime::Rewind(TweenManager& m, SequenceState& s) {
  // Children go back to their start values quietly; callbacks at 0 fire again on the next pass.
  if (s.lastTimeline > 0) Drive(m, s, 0, false);
  s.lastTimeline = -1;
}

void TweenRuntime::DriveChild(TweenManager& m, TweenBase& c, float time, bool events) {
  ExecScope scope(m, c);
  if (!c.isSequence && TargetGone(c)) return;  // its object is gone: leave it alone
  if (!c.started && !Start(m, c, events)) return;
  const float d = c.duration;
  const int loops = std::max(c.loops, 1);
  int loop = loops - 1;
  float pos = d;
  const bool atEnd = time >= d * static_cast<float>(loops);
  if (!atEnd) {
    time = std::max(time, 0.0f);
    loop = d > 0 ? std::min(static_cast<int>(time / d), loops - 1) : 0;
    pos = std::clamp(time - static_cast<float>(loop) * d, 0.0f, d);
  }
  const int current = c.complete ? loops - 1 : c.completedLoops;
  if (loop > current) {
    for (int l = current; l < loop; ++l) {
      Apply(m, c, l, d, events);
      if (!c.alive) return;
      c.completedLoops = l + 1;
      if (events && c.hooks->onStepComplete) {
        c.hooks->onStepComplete();
        if (!c.alive) return;
      }
      if (c.isSequence && c.loopType != LoopType::Yoyo) {
        Rewind(m, static_cast<SequenceState&>(c));
        if (!c.alive) return;
      }
    }
  } else if (loop < current && c.isSequence && c.loopType != LoopType::Yoyo) {
    // Back into an earlier loop of a restarting sequence: place its children quietly.
    auto& s = static_cast<SequenceState&>(c);
    Drive(m, s, TimelineAt(s, loop, pos), false);
    if (!c.alive) return;
  }
  c.completedLoops = atEnd ? loops : loop;
  c.position = pos;
  Apply(m, c, loop, pos, events);
  if (!c.alive) return;
  if (events && c.hasUpdate) {
    c.hooks->onUpdate();
    if (!c.alive) return;
  }
  if (!atEnd) {
    c.complete = false;
    return;
  }
  if (c.complete) return;
  c.complete = true;
  if (!events) return;
  if (c.hooks->onStepComplete) {
    c.hooks->onStepComplete();
    if (!c.alive) return;
  }
  if (c.hooks->onComplete) c.hooks->onComplete();
}

bool TweenRuntime::Adopt(SequenceState& s, TweenBase& c) {
  if (s.started || s.nested) {
    Log::Warning("Sequence: tweens are added before the sequence starts and before it is nested; ignored");
    return false;
  }
  if (&c == &s || c.nested || c.started) {
    Log::Warning("Sequence: a tween joins one sequence, before it starts; ignored");
    return false;
  }
  if (c.loops < 0) {
    Log::Warning("Sequence: a tween with infinite loops plays once inside a sequence");
    c.loops = 1;
  }
  if (c.speedBased) {
    Log::Warning("Sequence: speed-based tweens are not supported inside a sequence; its duration is taken as seconds");
    c.speedBased = false;
  }
  c.hooks->owner = &s;
  c.nested = true;
  c.playing = true;
  return true;
}

void TweenRuntime::Place(SequenceState& s, float at, TweenBase* tween, TweenCallback&& callback) {
  SequenceItem item;
  item.start = at < 0 ? s.duration : at;
  if (tween) {
    s.lastPlaced = item.start;
    // The child's delay becomes its offset on the timeline.
    item.start += tween->delay;
    tween->delay = 0;
    tween->delayElapsed = 0;
    item.duration = tween->duration * static_cast<float>(std::max(tween->loops, 1));
    item.tween = tween;
  } else {
    item.callback = std::move(callback);
  }
  const float end = item.start + item.duration;
  const auto it = std::upper_bound(s.items.begin(), s.items.end(), item.start,
                                   [](float t, const SequenceItem& i) { return t < i.start; });
  s.items.insert(it, std::move(item));
  s.duration = std::max(s.duration, end);
}

}  // namespace engine::detail
