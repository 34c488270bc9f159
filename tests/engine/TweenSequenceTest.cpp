// Sequences: placement, timing, loops, nesting and control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace engine::test {
namespace {

// Plays sequences in fixed steps and checks when their children run, what values they leave and
// who controls them. Probe makes a tween on a plain float and journals its start and completion
// through Note, stamped with the fixture's clock. The placement test compares that whole journal,
// while the other tests read the driven values, callback counts or live counts. Children are
// handed over before the sequence's first update, since a later Append is refused.
class TweenSequenceTest : public EngineTest {
 protected:
  void Tick(float dt) {
    // The clock moves first, so a callback fired during the update is stamped with the time at the
    // end of the step.
    clock += dt;
    tweens.Update(TweenUpdatePhase::Normal, dt, dt);
  }
  // A linear 0 -> 1 tween on a value, journaling its start and completion with the clock.
  Tween Probe(const std::string& name, float& v, float duration) {
    // The float is captured by reference, so it must outlive every update that drives the tween.
    return tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, duration)
        .SetEase(Ease::Linear)
        .OnStart([this, name] { Note(name + ".start"); })
        .OnComplete([this, name] { Note(name + ".complete"); });
  }
  // Cuts the six decimals of to_string down to two, 0.250000 to 0.25. Four characters give that
  // only while the clock stays below 10.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(clock).substr(0, 4)); }

  TweenManager& tweens = engine.Tweens();
  std::vector<std::string> log;
  float clock = 0;
};

TEST_F(TweenSequenceTest, PlacementAndTimingOfEveryKind) {
  float a = 0, b = 0, c = 0, d = 0, e = 0;
  Sequence s = tweens.MakeSequence();
  s.Append(Probe("A", a, 1))                 // 0 - 1
      .Append(Probe("B", b, 0.5f))           // 1 - 1.5
      .Join(Probe("C", c, 1))                // 1 - 2, alongside B
      .AppendInterval(0.5f)                  // to 2.5
      .Append(Probe("D", d, 0.5f))           // 2.5 - 3
      .Insert(0.25f, Probe("E", e, 0.5f))    // 0.25 - 0.75
      // Strings in the captures: placing items moves them, which must move the captures too.
      .InsertCallback(1.25f, [this, label = std::string("cb")] { Note(label); })
      .AppendCallback([this, label = std::string("end")] { Note(label); })
      .PrependInterval(1.0f)                 // everything one second later
      .OnStart([this] { Note("S.start"); })
      .OnComplete([this] { Note("S.complete"); });
  // Three seconds of items plus the prepended one; the callbacks add no time. The interval begins
  // at 2, where the longer C ends, not at 1.5 with B.
  EXPECT_FLOAT_EQ(s.Duration(), 4.0f);
  // 18 ticks make 4.5 s, enough to pass the end and show that nothing more is journaled.
  for (int i = 0; i < 18; ++i) Tick(0.25f);
  const std::vector<std::string> expected = {
      "S.start@0.25", "A.start@1.00", "E.start@1.25", "E.complete@1.75", "A.complete@2.00",
      "B.start@2.00", "C.start@2.00", "cb@2.25",      "B.complete@2.50", "C.complete@3.00",
      "D.start@3.50", "D.complete@4.00", "end@4.00",  "S.complete@4.00"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, LaterTweensStartWhereEarlierOnesEnded) {
  Transform& t = SceneObject::Create("mover").GetTransform();
  Sequence s = tweens.MakeSequence();
  // All three moves are created while the object is at the origin, so each must read its start
  // when its turn comes. Had the second taken (0, 0, 0), the check at 1.5 s would find (2, 2, 0)
  // instead of (4, 2, 0).
  s.Append(tweens.Move(t, {4, 0, 0}, 1).SetEase(Ease::Linear))
      .Append(tweens.Move(t, {4, 4, 0}, 1).SetEase(Ease::Linear))
      .Append(tweens.Move(t, {0, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear));
  Tick(0.5f);
  EXPECT_EQ(t.Position(), (Vector3{2, 0, 0}));
  Tick(1.0f);
  EXPECT_EQ(t.Position(), (Vector3{4, 2, 0}));
  Tick(0.75f);  // into the third tween's delay
  EXPECT_EQ(t.Position(), (Vector3{4, 4, 0}));
  Tick(0.75f);
  // At 3.0 s the third move is 0.5 s past its delay, which ended at 2.5, so it is halfway back.
  EXPECT_EQ(t.Position(), (Vector3{2, 2, 0}));
  EXPECT_FLOAT_EQ(s.Duration(), 3.5f) << "the child's delay is its place on the timeline";

  // One long step crosses every child and still lands each one in order.
  Transform& u = SceneObject::Create("jumper").GetTransform();
  tweens.MakeSequence()
      .Append(tweens.Move(u, {1, 0, 0}, 1))
      .Append(tweens.Move(u, {1, 1, 0}, 1))
      .Append(tweens.Move(u, {1, 1, 1}, 1));
  Tick(10);
  EXPECT_EQ(u.Position(), (Vector3{1, 1, 1}));
}

TEST_F(TweenSequenceTest, LoopsReplayChildrenAndCallbacks) {
  struct Case {
    LoopType type;
    float time;
    float expected;  // of a 0 -> 1 linear child over the whole 1 s sequence
    int callbacks;   // the callback at 0.5 s
  };
  // In a yoyo the second pass runs backward: at 1.25 s the child is at 1 - 0.25 = 0.75, and the
  // callback's second call waits until 1.5 s. At 3.0 s a restart loop stays at 1 rather than
  // wrapping to 0.
  const Case cases[] = {
      {LoopType::Restart, 1.25f, 0.25f, 1}, {LoopType::Restart, 2.75f, 0.75f, 3}, {LoopType::Restart, 3.0f, 1.0f, 3},
      {LoopType::Yoyo, 1.25f, 0.75f, 1},    {LoopType::Yoyo, 1.75f, 0.25f, 2},    {LoopType::Yoyo, 3.0f, 1.0f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " t " << c.time);
    float v = 0;
    int calls = 0, steps = 0;
    Sequence s = tweens.MakeSequence();
    s.Append(tweens.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetEase(Ease::Linear))
        .InsertCallback(0.5f, [&] { ++calls; })
        .SetLoops(3, c.type)
        .OnStepComplete([&] { ++steps; });
    // An eighth of a second is exact in binary, so the ticks add up to the case's time without
    // drift; 1.25 s takes ten.
    for (float t = 0; t < c.time - 1e-4f; t += 0.125f) Tick(0.125f);
    EXPECT_FLOAT_EQ(v, c.expected);
    EXPECT_EQ(calls, c.callbacks);
    // One step per finished pass: 1 at 1.25 s, 2 at 2.75 s and 3 at the very end.
    EXPECT_EQ(steps, static_cast<int>(c.time + 1e-4f));
    // A case stopped midway leaves its sequence live, and its lambdas refer to locals of this loop
    // body. Without the kill, the next case's ticks would write to variables that are gone.
    s.Kill();
  }
}

TEST_F(TweenSequenceTest, DelayPauseAndKillDriveTheWholeTimeline) {
  float a = 0, b = 0;
  int killed = 0;
  Tween ta = Probe("A", a, 1).OnKill([&] { ++killed; });
  Tween tb = Probe("B", b, 1).OnKill([&] { ++killed; });
  Sequence s = tweens.MakeSequence().Append(ta).Join(tb).SetDelay(0.5f);
  // Uses up exactly the delay, so the children stand at their start.
  Tick(0.5f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  Tick(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f);
  s.Pause();
  Tick(0.25f);
  // Paused time is lost, not caught up: b stays at 0.25 here and reaches only 0.5 after the next
  // quarter second.
  EXPECT_FLOAT_EQ(b, 0.25f);
  s.Play();
  Tick(0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_TRUE(ta.IsNested());
  s.Kill();
  // Killing the sequence kills its children too, and each reports it once.
  EXPECT_EQ(killed, 2);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(tweens.LiveTweenerCount(), 0);
  EXPECT_EQ(tweens.LiveSequenceCount(), 0);
}

TEST_F(TweenSequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
  LogRecorder logs;
  float a = 0, b = 0;
  // A child that loops forever would leave the sequence without an end. It is logged and held to a
  // finite length, as s finishes after one second below.
  Tween ta = Probe("A", a, 1).SetLoops(-1);
  Sequence s = tweens.MakeSequence().Append(ta);
  EXPECT_TRUE(logs.Contains("infinite loops"));
  // Control calls on a nested tween are logged and have no effect, so it is still active and
  // unpaused afterwards.
  ta.Pause();
  ta.Kill();
  ta.Complete();
  EXPECT_TRUE(logs.Contains("inside a sequence is ignored"));
  EXPECT_TRUE(ta.IsActive());
  EXPECT_EQ(tweens.KillById(TweenId{}), 0);
  Tick(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f) << "unpaused: the sequence decides";

  Tween late = Probe("B", b, 1);
  // The tick above has already started s, so its timeline is closed to new children.
  s.Append(late);
  EXPECT_TRUE(logs.Contains("before the sequence starts"));
  EXPECT_FALSE(late.IsNested());
  Tick(0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f) << "refused, so it plays on its own";
  EXPECT_FALSE(s.IsActive());

  Sequence other = tweens.MakeSequence();
  other.Append(late);  // already playing: refused
  EXPECT_FALSE(late.IsNested());
  other.Kill();
}

TEST_F(TweenSequenceTest, SequencesNestAndCompleteOrGoto) {
  float a = 0, b = 0, c = 0;
  Sequence inner = tweens.MakeSequence();
  inner.Append(Probe("A", a, 1)).Append(Probe("B", b, 1)).SetLoops(2, LoopType::Yoyo);  // 4 s
  Sequence outer = tweens.MakeSequence();
  // Without auto-kill off, completing the sequence would end it, and the Restart below needs it
  // alive.
  outer.AppendInterval(1).Append(inner).Append(Probe("C", c, 1)).SetAutoKill(false);
  EXPECT_FLOAT_EQ(outer.Duration(), 6.0f);
  Tick(2.5f);  // inner at 1.5: B half way
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  Tick(1.0f);  // inner at 2.5: on its way back, B half way down again
  EXPECT_FLOAT_EQ(b, 0.5f);
  // The inner sequence is 1.75 s into its backward pass, which puts it at 2 - 1.75 = 0.25: within
  // A, with B already back at 0.
  outer.Goto(4.75f);  // inner at 3.75: A a quarter from its start
  EXPECT_FLOAT_EQ(a, 0.25f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_FLOAT_EQ(c, 0.0f) << "not reached";
  outer.Complete();
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_FLOAT_EQ(a, 0.0f) << "the inner yoyo ends where it began";
  EXPECT_TRUE(outer.IsComplete());
  outer.Restart();
  // The first second is the leading interval, so A has run for half a second.
  Tick(1.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(c, 0.0f) << "restart rewinds every child";
}

TEST_F(TweenSequenceTest, ACallbackMayKillItsOwnSequence) {
  float a = 0, b = 0;
  Sequence s = tweens.MakeSequence();
  // The callback kills the sequence from inside the update that is playing it. One tick of 5 s
  // covers the whole timeline, so the update must notice the kill and stop before B, even though
  // time remains.
  s.Append(Probe("A", a, 1)).AppendCallback([&] { s.Kill(); }).Append(Probe("B", b, 1));
  Tick(5);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.0f) << "nothing after the kill runs";
  EXPECT_FALSE(s.IsActive());
  // The kill also removes B, which never started.
  EXPECT_EQ(tweens.LiveTweenerCount(), 0);
}

}  // namespace
}  // namespace engine::test
