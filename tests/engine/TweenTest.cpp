// Tween timing, settings, ids, safety and capacity.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine::test {
namespace {

// Fixture that works on the running engine's own tween manager. Tick advances tweens alone, so a
// test can state exact times; the inherited Step runs whole frames and is used where component
// updates, the time scale or deferred destruction matter.
class TweenTest : public EngineTest {
 protected:
  // Both phases with the same time, as a frame does, without the frame's clamp of large steps.
  void Tick(float dt) {
    // The same dt is given for both time arguments, so a real-time tween and a game-time tween
    // advance alike here. Leaving out either phase would freeze the tweens assigned to it.
    tweens.Update(TweenUpdatePhase::Normal, dt, dt);
    tweens.Update(TweenUpdatePhase::Late, dt, dt);
  }
  // The reference belongs to the new scene object and is valid as long as that object lives. Every
  // object made here carries the same name, so tests tell them apart by reference.
  Transform& NewTransform(Vector3 at = {}) {
    Transform& t = SceneObject::Create("moved").GetTransform();
    t.SetPosition(at);
    return t;
  }
  // Getter and setter both hold v by reference, so the caller's float must outlive the tween or
  // the tween must be killed first. Linear easing lets a test work out values by hand: to 10 over
  // 1 s, 0.25 s gives 2.5.
  Tween FloatTween(float& v, float end, float duration) {
    return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
  }

  // The engine comes from the base class, which is constructed first, so binding the reference
  // here is valid.
  TweenManager& tweens = engine.Tweens();
};

TEST_F(TweenTest, CompletesExactlyInTheUpdateThatReachesTheEnd) {
  Transform& t = NewTransform({0.1f, 0.2f, 0.3f});
  int completed = 0;
  // Fractions such as 0.1 and 1.7 have no exact binary form, so adding a computed change to the
  // start could miss the end by a rounding step. The equality check further down depends on this
  // choice.
  const Vector3 end{1.7f, -3.3f, 0.9f};
  Tween tw = tweens.Move(t, end, 1.0f).SetEase(Ease::InOutSine).OnComplete([&] { ++completed; });
  // Two halves add up to exactly 1.0 in floating point, so the second tick reaches the duration
  // without rounding deciding the outcome.
  Tick(0.5f);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(tw.IsPlaying());
  Tick(0.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(t.Position(), end) << "the end value itself, not start + change";
  EXPECT_FALSE(tw.IsActive()) << "auto-kill";
  // One more tick after the end shows that the finished tween does not report completion again.
  Tick(0.5f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, LinearHalfwayAndCallbackOrder) {
  float v = 0;
  std::vector<std::string> log;
  // The start callback records v itself. The expected "start 0.000000" therefore proves that it
  // runs before the first value is written, as to_string prints six decimals.
  FloatTween(v, 10.0f, 1.0f)
      .OnStart([&] { log.push_back("start " + std::to_string(v)); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  Tick(0.25f);
  EXPECT_FLOAT_EQ(v, 2.5f);
  Tick(0.25f);
  EXPECT_FLOAT_EQ(v, 5.0f);
  Tick(0.5f);
  // The final tick logs four entries in a fixed order: the update, the end of the loop,
  // completion, and the kill that auto-kill causes.
  EXPECT_EQ(log, (std::vector<std::string>{"start 0.000000", "update", "update", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, LoopsCarryLeftoverTime) {
  struct Case {
    LoopType type;
    int loops;
    float time;        // one update of this length
    float expected;    // value of a 0 -> 10 linear tween of 1 s
    int completedLoops;
  };
  // Restart at 2.75 s finishes two loops and stands at 0.75 of the third, 7.5. Yoyo at 1.25 s has
  // gone up to 10 and a quarter of the way back, 7.5. Incremental at 1.5 s adds half a loop to the
  // 10 already gained, 15. Time past the last loop is dropped, and -1 loops without end.
  const Case cases[] = {
      {LoopType::Restart, 3, 1.25f, 2.5f, 1},     {LoopType::Restart, 3, 2.75f, 7.5f, 2},
      {LoopType::Restart, 3, 3.5f, 10.0f, 3},     {LoopType::Yoyo, 2, 1.25f, 7.5f, 1},
      {LoopType::Yoyo, 2, 2.0f, 0.0f, 2},         {LoopType::Yoyo, 3, 3.0f, 10.0f, 3},
      {LoopType::Incremental, 3, 1.5f, 15.0f, 1}, {LoopType::Incremental, 3, 3.0f, 30.0f, 3},
      {LoopType::Restart, -1, 7.25f, 2.5f, 7},    {LoopType::Yoyo, -1, 5.5f, 5.0f, 5},
  };
  for (const Case& c : cases) {
    float v = 0;
    int steps = 0;
    // Auto-kill is off so that the handle can still be asked about its loops after a finite tween
    // has finished.
    Tween tw = FloatTween(v, 10.0f, 1.0f).SetLoops(c.loops, c.type).SetAutoKill(false).OnStepComplete([&] { ++steps; });
    Tick(c.time);
    SCOPED_TRACE(testing::Message() << "loops " << c.loops << " type " << static_cast<int>(c.type) << " t " << c.time);
    EXPECT_FLOAT_EQ(v, c.expected);
    EXPECT_EQ(tw.CompletedLoops(), c.completedLoops);
    EXPECT_EQ(steps, c.completedLoops) << "one step callback per loop, the last included";
    // An endless tween is not complete however long it runs. A finite one is complete from the
    // exact end onwards: 2 loops at 2.0 s count, 3 loops at 2.75 s do not.
    EXPECT_EQ(tw.IsComplete(), c.loops > 0 && c.time >= static_cast<float>(c.loops));
    // The callbacks refer to v and steps, which end with this pass of the loop, so the tween must
    // not survive into the next case's tick.
    tw.Kill();
  }
}

TEST_F(TweenTest, DelayHoldsTheStartAndItsLeftoverCarries) {
  float v = 0;
  int started = 0;
  FloatTween(v, 10.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; });
  v = 4;  // the start value is read when the delay ends, not at creation
  // Half of the 0.5 s delay: the tween has neither started nor written anything, so v keeps the 4
  // set from outside.
  Tick(0.25f);
  EXPECT_EQ(started, 0);
  EXPECT_FLOAT_EQ(v, 4.0f);
  Tick(0.5f);  // 0.25 s past the delay
  EXPECT_EQ(started, 1);
  // The distance is 6, from 4 to 10. The 0.25 s left over from the delay is a quarter of the
  // duration, which gives 5.5.
  EXPECT_FLOAT_EQ(v, 4.0f + 6.0f * 0.25f);
}

TEST_F(TweenTest, TimeScaleZeroStopsGameTimeTweensButNotRealTimeOnes) {
  float game = 0, real = 0;
  FloatTween(game, 1.0f, 0.5f);
  FloatTween(real, 1.0f, 0.5f).SetRealTime();
  int called = 0, realCalled = 0;
  tweens.DelayedCall(0.25f, [&] { ++called; });
  // The last argument selects real time, so this call comes due while the time scale is zero.
  tweens.DelayedCall(0.25f, [&] { ++realCalled; }, true);
  Time::SetTimeScale(0);
  // Step is needed because Tick bypasses the time scale. Three frames of 0.125 s make 0.375 s of
  // real time: 0.75 of the 0.5 s tween, and past the 0.25 s call.
  Step(3, 0.125);
  EXPECT_FLOAT_EQ(game, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.75f);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(realCalled, 1);
  Time::SetTimeScale(1);
  // Game time now moves by 0.25 s, which is half of the game tween and exactly the moment its
  // delayed call is due.
  Step(2, 0.125);
  EXPECT_FLOAT_EQ(game, 0.5f);
  EXPECT_EQ(called, 1);
}

// Marks where a frame runs the component updates, so that tween callbacks writing to the same log
// can be placed before or after them.
class PhaseProbe final : public Component {
 public:
  // The log is kept by reference, so no frame may run this component after the caller's vector is
  // gone.
  explicit PhaseProbe(std::vector<std::string>& log) : log_(log) {}
  void Update() override { log_.push_back("Update"); }
  void LateUpdate() override { log_.push_back("LateUpdate"); }

 private:
  std::vector<std::string>& log_;
};

TEST_F(TweenTest, UpdatePhasesRunAroundLateUpdate) {
  std::vector<std::string> log;
  SceneObject::Create("probe").AddComponent<PhaseProbe>(log);
  float a = 0, b = 0;
  // At 10 s long, neither tween can finish within the single frame, so each adds one update entry
  // and nothing else.
  FloatTween(a, 1, 10).OnUpdate([&] { log.push_back("normal"); });
  FloatTween(b, 1, 10).SetUpdatePhase(TweenUpdatePhase::Late).OnUpdate([&] { log.push_back("late"); });
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "normal", "LateUpdate", "late"}));
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
  Transform& t = NewTransform({1, 1, 1});
  // The end is an offset here: (1, 1, 1) plus (2, 0, 0) gives (3, 1, 1).
  tweens.Move(t, {2, 0, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
  Tick(1.0f);
  EXPECT_EQ(t.Position(), (Vector3{3, 1, 1}));

  // From swaps the ends: the tween runs from the given origin to (3, 1, 1), where the object
  // stood. A quarter of the way is (0.75, 0.25, 0.25).
  tweens.Move(t, {0, 0, 0}, 1.0f).From().SetEase(Ease::Linear);
  Tick(0.25f);
  EXPECT_EQ(t.Position(), (Vector3{0.75f, 0.25f, 0.25f})) << "from the given value towards where it was";
  Tick(0.75f);
  EXPECT_EQ(t.Position(), (Vector3{3, 1, 1}));

  // 6 units at 4 units per second: 1.5 s.
  Tween speed = tweens.Move(t, {3, 7, 1}, 4.0f).SetSpeedBased().SetEase(Ease::Linear);
  // Half of the 1.5 s, so y has risen from 1 by 3 of its 6 units. The duration is read after this
  // tick, because it follows from the distance and so needs the start value.
  Tick(0.75f);
  EXPECT_FLOAT_EQ(speed.Duration(), 1.5f);
  EXPECT_FLOAT_EQ(t.Position().y, 4.0f);
  Tick(0.75f);
  EXPECT_FALSE(speed.IsActive());
}

TEST_F(TweenTest, ValueKindsThroughGetterAndSetter) {
  Vector2 offset;
  Vector3 v3;
  Color colour{1, 0, 0, 1};
  // The type of the end value matches that of getter and setter, so the same call serves vectors
  // and colours. The end values have exact halves, which is why plain equality works below.
  tweens.To([&] { return offset; }, [&](Vector2 x) { offset = x; }, Vector2{0.5f, 2}, 1).SetEase(Ease::Linear);
  tweens.To([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3{1, 2, 3}, 1).SetEase(Ease::Linear);
  tweens.To([&] { return colour; }, [&](Color c) { colour = c; }, Color{0, 0, 1, 0}, 1).SetEase(Ease::Linear);
  Tick(0.5f);
  EXPECT_EQ(offset, (Vector2{0.25f, 1}));
  EXPECT_EQ(v3, (Vector3{0.5f, 1, 1.5f}));
  EXPECT_EQ(colour, (Color{0.5f, 0, 0.5f, 0.5f}));
  Tick(0.5f);
  EXPECT_EQ(colour, (Color{0, 0, 1, 0}));

  // An alpha tween leaves the other channels to whoever else sets them.
  Color tint{1, 1, 1, 1};
  tweens.ToAlpha([&] { return tint; }, [&](Color c) { tint = c; }, 0.0f, 1).SetEase(Ease::Linear);
  Tick(0.5f);
  // The red channel is changed from outside in the middle of the tween. The next write must take
  // the current colour and replace only its alpha, or red would go back to 1.
  tint.r = 0.25f;
  Tick(0.25f);
  EXPECT_EQ(tint, (Color{0.25f, 1, 1, 0.25f}));
}

TEST_F(TweenTest, RotationsTakeTheShortWayUnlessToldOtherwise) {
  Transform& t = NewTransform();
  t.SetEulerAngles({0, 350, 0});
  tweens.Rotate(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
  Tick(0.5f);
  // Halfway between 350 and 10 degrees by the short way is 0, the identity. The long way round
  // would be half a turn off.
  EXPECT_NEAR(Angle(t.Rotation(), Quaternion::Identity()), 0.0f, 0.05f) << "350 to 10 passes 0, not 180";

  Transform& spin = NewTransform();
  float seen = 0;
  // Two full turns end at the orientation they began with, so the short way would not move at all.
  // This mode keeps the whole 720 degrees, of which an eighth of a second covers 90.
  tweens.LocalRotate(spin, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  tweens.Rotate(spin, {0, 0, 0}, 1).SetEase(Ease::Linear).Kill();  // a stale second tween does nothing
  Tick(0.125f);  // 90 degrees
  seen = spin.LocalEulerAngles().y;
  EXPECT_NEAR(seen, 90.0f, 0.05f);

  Transform& q = NewTransform();
  const Quaternion end = Quaternion::Euler({30, 60, 90});
  tweens.RotateQuaternion(q, end, 1);
  Tick(1);
  // The default ease is in use, which does not matter at the end: the given rotation itself is
  // applied, so exact equality holds.
  EXPECT_EQ(q.Rotation(), end);
}

TEST_F(TweenTest, KillAndCompleteByIdAndTarget) {
  Transform& a = NewTransform();
  Transform& b = NewTransform();
  float f = 0;
  int completed = 0, killed = 0;
  Tween moveA = tweens.Move(a, {1, 0, 0}, 1).SetId(5);
  Tween scaleA = tweens.Scale(a, 2.0f, 1).SetId("5");
  Tween moveB = tweens.Move(b, {0, 1, 0}, 1).SetId(5).OnComplete([&] { ++completed; });
  // A float is no scene object, so its address is wrapped as an identity to give the tween a
  // target.
  Tween floatT = FloatTween(f, 3, 1).SetId("pulse").SetTarget(TweenId::Of(&f)).OnKill([&] { ++killed; });

  EXPECT_EQ(tweens.CountById(5), 2) << "the integer 5 and the string \"5\" differ";
  EXPECT_EQ(tweens.CountByTarget(a), 2) << "transform tweens target their scene object";
  // Both tweens with the integer id finish and are auto-killed. That leaves the scale tween as the
  // only one on a for the kill by target below.
  EXPECT_EQ(tweens.CompleteById(5), 2);
  EXPECT_EQ(b.Position(), (Vector3{0, 1, 0})) << "completing applies the end value";
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(moveB.IsActive());
  EXPECT_TRUE(scaleA.IsActive());

  EXPECT_EQ(tweens.KillByTarget(a), 1);
  EXPECT_FALSE(scaleA.IsActive());
  EXPECT_EQ(a.LocalScale(), Vector3::One()) << "killed where it stood";
  // The flag completes the tween before killing it. The kill callback runs once, and a second
  // search for the same id finds nothing.
  EXPECT_EQ(tweens.KillById("pulse", true), 1);
  EXPECT_FLOAT_EQ(f, 3.0f) << "kill with complete lands on the end first";
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(tweens.KillById("pulse"), 0);
  EXPECT_FALSE(moveA.IsActive());
  EXPECT_FALSE(floatT.IsActive());

  // Pause and play by id; an object identity as id.
  SceneObject& owner = SceneObject::Create("owner");
  Tween p = FloatTween(f, 10, 1).SetId(owner);
  EXPECT_EQ(tweens.PauseById(owner), 1);
  // While paused, the tween lets half its duration pass without moving, so f stays at the 3 it
  // held at creation.
  Tick(0.5f);
  EXPECT_FLOAT_EQ(f, 3.0f);
  EXPECT_EQ(tweens.PlayById(owner), 1);
  Tick(0.5f);
  EXPECT_GT(f, 3.0f);
  EXPECT_TRUE(p.IsPlaying());
}

TEST_F(TweenTest, StartingANewTweenOnAnObjectStopsTheOld) {
  Transform& t = NewTransform();
  Tween first = tweens.Move(t, {5, 0, 0}, 1).SetEase(Ease::Linear);
  Tick(0.5f);
  // The old tween is stopped by hand, at x = 2.5. Otherwise two live tweens would write the same
  // position.
  tweens.KillByTarget(t);
  Tween second = tweens.Move(t, {0, 5, 0}, 1).SetEase(Ease::Linear);
  EXPECT_FALSE(first.IsActive());
  Tick(1.0f);
  EXPECT_EQ(t.Position(), (Vector3{0, 5, 0})) << "the new tween starts from where the old one stopped";
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, StaleHandleNeverReachesTheSlotsNextTween) {
  float a = 0, b = 0;
  Tween old = FloatTween(a, 1, 1);
  old.Kill();
  Tween fresh = FloatTween(b, 1, 1);  // reuses the slot
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  old.Pause();
  old.Complete();
  // Setters on a stale handle can still be chained but have no effect. Had the 3 s delay reached
  // the fresh tween, b would still be 0 after the tick below; a pause or a completion would show
  // there too.
  old.SetDelay(3).OnComplete([] { FAIL() << "a stale handle set a callback"; });
  EXPECT_TRUE(fresh.IsPlaying());
  Tick(0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FALSE(Tween().IsActive()) << "a default handle is inert";
  Tween().Kill();
}

TEST_F(TweenTest, DestroyedTargetIsKilledWithoutBeingTouched) {
  SceneObject& o = SceneObject::Create("doomed");
  int killed = 0, updated = 0;
  Tween tw = tweens.Move(o.GetTransform(), {1, 1, 1}, 1).OnKill([&] { ++killed; }).OnUpdate([&] { ++updated; });
  Tick(0.25f);
  EXPECT_EQ(updated, 1);
  DestroyImmediate(o);  // the transform's memory is gone: touching it would be caught by ASan
  // The kill callback still runs, once, while the update callback does not, since no value could
  // be written.
  Tick(0.25f);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tw.IsActive());

  // A custom tween tied to a component by SetTarget.
  SceneObject& holder = SceneObject::Create("holder");
  float v = 0;
  Tween custom = FloatTween(v, 1, 1).SetTarget(holder);
  // Destroy waits for the end of the frame, unlike DestroyImmediate above, which is why the tween
  // is checked after two separate frames.
  Destroy(holder);
  Step();  // the object lives until the end of the frame, so the tween still runs this frame
  EXPECT_TRUE(custom.IsActive());
  Step();
  EXPECT_FALSE(custom.IsActive());
  // Completing or restarting a tween whose target is gone kills it too.
  SceneObject& late = SceneObject::Create("late");
  Tween pending = tweens.Move(late.GetTransform(), {1, 0, 0}, 1);
  DestroyImmediate(late);
  pending.Complete();
  EXPECT_FALSE(pending.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensDuringTheUpdate) {
  // Remembered to show at the end that killing and creating inside callbacks reuses slots instead
  // of growing the pool.
  const int capacity = tweens.TweenerCapacity();
  float a = 0, b = 0, c = 0, d = 0;
  // The handles are declared ahead of the tweens because the callback below captures them by
  // reference and reads them when the tick runs.
  Tween ta, tb, tc;
  // a kills itself and b (next in line) from its update, then starts c, which may take b's slot.
  ta = FloatTween(a, 1, 1).OnUpdate([&] {
    ta.Kill();
    tb.Kill();
    tc = FloatTween(c, 1, 1);
  });
  tb = FloatTween(b, 1, 1);
  Tick(0.25f);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_FLOAT_EQ(b, 0.0f) << "b was killed before its turn";
  EXPECT_FLOAT_EQ(c, 0.0f) << "a tween created during an update starts on the next";
  Tick(0.25f);
  EXPECT_FLOAT_EQ(c, 0.25f);

  // A chain: each completion starts the next and kills everything else.
  int chain = 0;
  std::function<void()> next = [&] {
    // The first completion sets chain to 1 and starts a tween to 1, and so on up to 3. The fourth
    // completion starts nothing, so d rests at 3. The callbacks refer to next, which must outlive
    // the chain.
    if (++chain < 4) FloatTween(d, static_cast<float>(chain), 0.25f).OnComplete([&] { next(); });
  };
  FloatTween(d, 0, 0.25f).OnComplete([&] {
    // This also kills the tween whose completion is running right now, along with tc, which is
    // still on its way.
    tweens.KillAll();
    next();
  });
  // Each link starts on the tick after the one that created it, so the chain needs four ticks; the
  // other two show that nothing follows.
  for (int i = 0; i < 6; ++i) Tick(0.25f);
  EXPECT_EQ(chain, 4);
  EXPECT_FLOAT_EQ(d, 3.0f);
  EXPECT_FALSE(tc.IsActive()) << "killed by KillAll from inside a callback";
  EXPECT_EQ(tweens.TweenerCapacity(), capacity);
  EXPECT_EQ(tweens.LiveTweenerCount(), 0);
}

TEST_F(TweenTest, ControlsFromOwnCallbacks) {
  float v = 0;
  int completes = 0;
  // Restarting itself on completion: plays again instead of being auto-killed.
  Tween tw = FloatTween(v, 1, 0.5f).OnComplete([&] {
    // Completions one and two restart the tween, and the third lets auto-kill take it. Three plays
    // of 0.5 s fit into the four ticks.
    if (++completes < 3) tw.Restart();
  });
  for (int i = 0; i < 4; ++i) Tick(0.5f);
  EXPECT_EQ(completes, 3);
  EXPECT_FALSE(tw.IsActive());

  // Completing from its own update.
  float w = 0;
  Tween self = FloatTween(w, 2, 1);
  // The handle exists before the callback is set, so the callback can use it. Completing at 0.1 s
  // jumps w to 2 instead of leaving it at 0.2.
  self.OnUpdate([&] { self.Complete(); });
  Tick(0.1f);
  EXPECT_FLOAT_EQ(w, 2.0f);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenTest, PauseRestartGotoAndCompleteInfinite) {
  float v = 0;
  Tween tw = FloatTween(v, 10, 1).SetAutoKill(false).SetLoops(2, LoopType::Yoyo);
  Tick(0.5f);
  tw.Pause();
  Tick(0.5f);
  EXPECT_FLOAT_EQ(v, 5.0f);
  EXPECT_FALSE(tw.IsPlaying());
  tw.Goto(1.25f);
  EXPECT_FLOAT_EQ(v, 7.5f) << "a quarter into the way back";
  EXPECT_FLOAT_EQ(tw.Elapsed(), 1.25f);
  // Without the finished loops, 1.25 s in a tween of 1 s loops leaves 0.25 s.
  EXPECT_FLOAT_EQ(tw.Elapsed(false), 0.25f);
  EXPECT_FALSE(tw.IsPlaying()) << "goto leaves it paused";
  tw.Play();
  Tick(0.75f);
  EXPECT_TRUE(tw.IsComplete());
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_TRUE(tw.IsActive()) << "auto-kill off";
  tw.Restart();
  Tick(0.25f);
  EXPECT_FLOAT_EQ(v, 2.5f);
  // The tween lasts 2 s in all, so a jump to 5 s stops at its end and counts as complete.
  tw.Goto(5.0f, true);
  EXPECT_TRUE(tw.IsComplete());

  float spin = 0;
  int completed = 0;
  Tween forever = FloatTween(spin, 1, 1).SetLoops(-1).OnComplete([&] { ++completed; });
  EXPECT_EQ(forever.Duration(), std::numeric_limits<float>::infinity());
  Tick(2.5f);
  // An endless tween has no last loop to jump to. At 2.5 s it stands halfway through its third
  // loop, and completing it takes spin to that loop's end and calls the callback once.
  forever.Complete();
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(spin, 1.0f) << "ends the current loop";
  EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, DelayedAndRepeatingCalls) {
  int once = 0, ticks = 0;
  tweens.DelayedCall(1.0f, [&] { ++once; });
  // The calls come due at 0.5, 1.0 and 1.5 s, so the ticks below see one, then two, and the long
  // last tick just the one remaining.
  tweens.RepeatingCall(0.5f, 3, [&] { ++ticks; });
  Tick(0.75f);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(ticks, 1);
  Tick(0.25f);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(ticks, 2);
  Tick(5.0f);
  EXPECT_EQ(ticks, 3) << "a finite count stops";

  // The production tick: late phase, forever, every interval a long frame spans.
  std::vector<std::string> log;
  SceneObject::Create("probe").AddComponent<PhaseProbe>(log);
  int produced = 0;
  Tween tick = tweens.RepeatingCall(0.1f, -1, [&] {
    ++produced;
    log.push_back("tick");
  }, TweenUpdatePhase::Late);
  // One frame of 0.25 s spans the intervals ending at 0.1 and 0.2 s, so two calls run in it, after
  // LateUpdate. The 0.05 s left over counts towards the third.
  Step(1, 0.25);
  EXPECT_EQ(produced, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "LateUpdate", "tick", "tick"}));
  Step(1, 0.05);  // 0.3 s in all
  EXPECT_EQ(produced, 3);
  tick.Kill();
  Step(1, 1.0);
  EXPECT_EQ(produced, 3);
}

TEST_F(TweenTest, CapacityGrowsWithOneWarning) {
  LogRecorder logs;
  tweens.SetCapacity(20, 60);
  EXPECT_EQ(tweens.SequenceCapacity(), 60);
  // The capacity is read back instead of assumed to be the 20 asked for, so the count of tweens
  // below exceeds the real size of the pool.
  const int capacity = tweens.TweenerCapacity();
  Transform& t = NewTransform();
  float tagged = 0;
  Tween byTarget = tweens.Move(t, {1, 0, 0}, 1);
  Tween byId = FloatTween(tagged, 1, 1).SetId("before growth");
  // Past the capacity twice over: the pool grows twice but warns once.
  std::vector<float> values(static_cast<size_t>(capacity) * 2 + 5, 0.0f);
  // Each tween refers to an element of the vector, so the vector is sized beforehand and must not
  // grow while they live.
  for (float& v : values) FloatTween(v, 1, 1);
  EXPECT_GE(tweens.TweenerCapacity(), static_cast<int>(values.size()));
  // The extra two are the tweens made before the growth, by target and by id.
  EXPECT_EQ(tweens.LiveTweenerCount(), static_cast<int>(values.size()) + 2);
  // The id and target index was rebuilt for the larger pool and still finds older tweens.
  EXPECT_EQ(tweens.KillByTarget(t), 1);
  EXPECT_EQ(tweens.KillById("before growth"), 1);
  EXPECT_FALSE(byTarget.IsActive());
  EXPECT_FALSE(byId.IsActive());
  size_t warnings = 0;
  for (const auto& e : logs.entries) warnings += e.type == LogType::Warning;
  EXPECT_EQ(warnings, 1u);
  // The end values show that every tween kept its own getter, setter and progress while the pool
  // grew around it.
  Tick(1);
  for (float v : values) EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_EQ(tweens.LiveTweenerCount(), 0);
}

}  // namespace
}  // namespace engine::test
