#pragma once
// Internal state of tweens and sequences, shared by the tween module's sources. Game code uses the
// handles in Tween.h and the manager in TweenManager.h instead.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/TweenValue.h"

namespace engine {
class Transform;
}

namespace engine::detail {

// What a tweener writes.
enum class TweenProperty : uint8_t {
  None,         // a delayed call: time only
  Custom,       // getter and setter
  CustomAlpha,  // getter and setter of a colour; only its alpha moves
  Position,
  LocalPosition,
  LocalScale,
  Rotation,       // Quaternion values, or Vector3 euler degrees
  LocalRotation,
};

// How a tweener turns eased progress into a value.
enum class TweenMotion : uint8_t { Lerp, Path, Jump, Punch, Shake };

struct SequenceState;
struct TweenBase;

// What a tween carries besides its timing: callbacks, curve, tags and its links in the manager's
// id and target indexes. Kept apart from the hot fields so an update touches as little memory as
// possible; it lives at the end of its tween's own storage.
struct TweenHooks {
  TweenCallback onUpdate;
  TweenCallback onStart;
  TweenCallback onStepComplete;
  TweenCallback onComplete;
  TweenCallback onKill;
  std::shared_ptr<const AnimationCurve> curve;
  EaseOptions easeOptions;
  SequenceState* owner = nullptr;  // the sequence that drives this tween
  uint32_t slot = 0;               // pool index, with kSequenceBit for sequences
  TweenId keys[2];                 // kById, kByTarget
  TweenBase* prev[2] = {nullptr, nullptr};
  TweenBase* next[2] = {nullptr, nullptr};
  bool linked[2] = {false, false};
};

inline constexpr int kById = 0;
inline constexpr int kByTarget = 1;

// The first 64 bytes are all the update loop reads for a tween; a tweener's interpolation data
// follows in the next 64.
struct TweenBase {
  uint32_t generation = 1;  // bumped on kill; handles and list entries compare it
  uint32_t stamp = 0;       // bumped by every control, so code running a step sees re-entrant changes
  float position = 0;       // seconds into the current loop
  float duration = 0;       // one loop; a speed until a speed-based tween starts
  float delay = 0;
  float delayElapsed = 0;
  float timeScale = 1;
  int32_t completedLoops = 0;
  int32_t loops = 1;       // -1: infinite
  uint16_t execDepth = 0;  // running a step or a callback: release waits until it returns
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  TweenUpdatePhase phase = TweenUpdatePhase::Normal;
  bool isSequence = false;
  bool nested = false;  // inside a sequence (hooks->owner)
  bool alive = false;
  bool playing = false;
  bool started = false;
  bool complete = false;
  bool autoKill = true;
  bool realTime = false;
  bool speedBased = false;
  bool relative = false;
  bool from = false;
  bool recyclePending = false;
  bool hasUpdate = false;  // hooks->onUpdate is set
  bool hasCurve = false;   // hooks->curve is set
  ObjectId guard;          // killed once this object is gone
  TweenHooks* hooks = nullptr;  // set once by the owning state

  TweenBase() = default;
  TweenBase(const TweenBase&) = delete;
  TweenBase& operator=(const TweenBase&) = delete;
};

using TweenGetter = InplaceFunction<TweenValue(), kTweenCallbackCapacity>;
using TweenSetter = InplaceFunction<void(const TweenValue&), kTweenCallbackCapacity>;

// What an update of a plain transform tween never reads: kept apart from the hot record (in a
// parallel chunk of the pool) so the update loop's working set stays small.
struct alignas(64) TweenerCold {
  TweenSetter setter;  // first: a custom tween's update reads this line and no other here
  TweenValue end;
  TweenValue given;  // end (or from) value as passed; resolved when the tween starts
  // Jump: power and count. Punch: count is the vibrato, elasticity. Shake: count is the vibrato,
  // randomness in degrees, seed, fade-out.
  float power = 0;
  int32_t count = 0;
  float elasticity = 0;
  float randomness = 0;
  uint32_t seed = 0;
  bool fadeOut = true;
  TweenGetter getter;
  PathOptions pathOptions;
  std::vector<Vector3> waypoints;  // as passed; the path is built from them when the tween starts
  TweenPath path;
  TweenHooks hooks;
};

// Two cache lines: the timing header, then what a lerp reads.
struct alignas(64) TweenerState : TweenBase {
  using Cold = TweenerCold;
  void Bind(TweenerCold& c) {
    cold = &c;
    hooks = &c.hooks;
  }

  TweenProperty property = TweenProperty::None;
  TweenValueType valueType = TweenValueType::Float;
  TweenMotion motion = TweenMotion::Lerp;
  RotateMode rotateMode = RotateMode::Fast;
  Transform* transform = nullptr;
  TweenValue start;
  TweenValue change;
  TweenerCold* cold = nullptr;
};

struct SequenceItem {
  float start = 0;
  float duration = 0;           // the whole child, loops included
  TweenBase* tween = nullptr;   // null for a callback
  TweenCallback callback;
};

struct SequenceCold {
  TweenHooks hooks;
};

struct alignas(64) SequenceState : TweenBase {
  using Cold = SequenceCold;
  SequenceState() { isSequence = true; }
  void Bind(SequenceCold& c) { hooks = &c.hooks; }

  std::vector<SequenceItem> items;  // ordered by start time, insertion order among equals
  float lastTimeline = -1;          // timeline time last driven to; -1 before a loop's first drive
  float lastPlaced = 0;             // where Join places the next tween
};

inline constexpr uint32_t kSequenceBit = 0x80000000u;

// Pooled storage with stable addresses: chunks are added, never moved, so a state stays put while
// callbacks create tweens during an update. Each state's cold part lives in a parallel chunk.
template <class T>
class TweenPool {
 public:
  // Grows to hold at least `capacity` states.
  void Reserve(size_t capacity, uint32_t slotFlag) {
    if (capacity <= slots_.size()) return;
    const size_t add = capacity - slots_.size();
    chunks_.push_back(std::make_unique<T[]>(add));
    coldChunks_.push_back(std::make_unique<typename T::Cold[]>(add));
    T* chunk = chunks_.back().get();
    typename T::Cold* cold = coldChunks_.back().get();
    const size_t first = slots_.size();
    slots_.reserve(capacity);
    free_.reserve(capacity);
    for (size_t i = 0; i < add; ++i) {
      chunk[i].Bind(cold[i]);
      chunk[i].hooks->slot = static_cast<uint32_t>(first + i) | slotFlag;
      slots_.push_back(&chunk[i]);
    }
    // Hand out low slots first, so a fresh pool fills its memory in order.
    for (size_t i = add; i-- > 0;) free_.push_back(static_cast<uint32_t>(first + i));
  }
  bool Full() const { return free_.empty(); }
  T* Acquire() {
    const uint32_t index = free_.back();
    free_.pop_back();
    ++live_;
    return slots_[index];
  }
  void Release(T& state) {
    free_.push_back(state.hooks->slot & ~kSequenceBit);
    --live_;
  }
  T* At(uint32_t index) const { return index < slots_.size() ? slots_[index] : nullptr; }
  size_t Capacity() const { return slots_.size(); }
  size_t Live() const { return live_; }

  bool warned = false;

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::vector<std::unique_ptr<typename T::Cold[]>> coldChunks_;
  std::vector<T*> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

// The update, timing and sequence logic, with access to the manager's pools and lists.
struct TweenRuntime {
  // Life.
  static TweenerState& NewTweener(TweenManager& m, TweenProperty property, TweenValueType type, Transform* transform);
  static SequenceState& NewSequence(TweenManager& m);
  static void Kill(TweenManager& m, TweenBase& t);
  static void Release(TweenManager& m, TweenBase& t);

  // Timing.
  static void Step(TweenManager& m, TweenBase& t, float dt);
  static bool Start(TweenManager& m, TweenBase& t, bool events);
  static void Advance(TweenManager& m, TweenBase& t, float dt);
  static void Finish(TweenManager& m, TweenBase& t, uint32_t stamp, bool events);
  static void Apply(TweenManager& m, TweenBase& t, int loop, float position, bool events);

  // Controls from handles and id scans.
  static void Complete(TweenManager& m, TweenBase& t);
  static void Restart(TweenManager& m, TweenBase& t, bool includeDelay);
  static void Goto(TweenManager& m, TweenBase& t, float time, bool andPlay);
  // The id and target indexes: intrusive chains in hashed buckets.
  static void Link(TweenManager& m, TweenBase& t, int which);
  static void Unlink(TweenManager& m, TweenBase& t, int which);
  static void SetKey(TweenManager& m, TweenBase& t, int which, TweenId key);
  static void Rehash(TweenManager& m);
  static size_t Bucket(const TweenId& key, size_t count);  // count is a power of two

  static bool TargetGone(const TweenBase& t) { return !t.guard.IsNull() && !ObjectTable::Get().IsAlive(t.guard); }

  // Tweener values.
  static void CaptureStart(TweenManager& m, TweenerState& t);
  static void ApplyTweener(TweenerState& t, int loop, float position);

  // Sequences (SequenceRuntime.cpp).
  static float TimelineAt(const SequenceState& s, int loop, float position);
  static void Drive(TweenManager& m, SequenceState& s, float to, bool events);
  static void Rewind(TweenManager& m, SequenceState& s);
  static void DriveChild(TweenManager& m, TweenBase& c, float time, bool events);
  static bool Adopt(SequenceState& s, TweenBase& child);
  // Places a child tween (or, with tween null, a callback) at a time; at < 0 means the end.
  static void Place(SequenceState& s, float at, TweenBase* tween, TweenCallback&& callback);
};

// Keeps a tween's storage alive while its code runs: a tween killed meanwhile is released when the
// outermost scope ends, so no callback ever runs from a recycled slot.
class ExecScope {
 public:
  ExecScope(TweenManager& m, TweenBase& t) : m_(m), t_(t) { ++t_.execDepth; }
  ~ExecScope() {
    if (--t_.execDepth == 0 && t_.recyclePending) TweenRuntime::Release(m_, t_);
  }
  ExecScope(const ExecScope&) = delete;
  ExecScope& operator=(const ExecScope&) = delete;

 private:
  TweenManager& m_;
  TweenBase& t_;
};

// u is in 0..1.
inline float EaseOf(const TweenBase& t, float u) {
  if (t.hasCurve) {
    const AnimationCurve& c = *t.hooks->curve;
    return c.Evaluate(u >= 1 ? c.EndTime() : c.StartTime() + u * (c.EndTime() - c.StartTime()));
  }
  // The default ease and linear inline; both give exactly 0 and 1 at the ends like every ease.
  if (t.ease == Ease::OutQuad) return 1.0f - (1.0f - u) * (1.0f - u);
  if (t.ease == Ease::Linear) return u;
  return EvaluateEase(t.ease, u, t.hooks->easeOptions);
}

}  // namespace engine::detail
