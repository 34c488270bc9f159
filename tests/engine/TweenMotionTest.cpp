// Paths, jumps, punches and shakes.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenPath.h"

namespace engine::test {
namespace {

void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what = "") {
  EXPECT_NEAR(Distance(a, b), 0.0f, tolerance) << what << " (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                               << ", " << b.y << ", " << b.z << ")";
}

// Tweens advance here only when a test calls Tick, so each step of time is chosen by the test and
// positions can be worked out by hand. New objects start at a given world position with no parent
// set by the fixture.
class TweenMotionTest : public EngineTest {
 protected:
  // The same dt goes to both time arguments, so results don't depend on which of the two a tween
  // reads.
  void Tick(float dt) { tweens.Update(TweenUpdatePhase::Normal, dt, dt); }
  Transform& NewTransform(Vector3 at = {}) {
    Transform& t = SceneObject::Create("moved").GetTransform();
    t.SetPosition(at);
    return t;
  }
  TweenManager& tweens = engine.Tweens();
};

TEST(TweenPathShape, PassesThroughEveryWaypointAtConstantSpeed) {
  const std::vector<Vector3> points = {{1, 0, 0}, {1, 3, 0}, {-2, 3, 4}, {0, 0, 0.5f}};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    for (bool closed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " closed " << closed);
      TweenPath path;
      path.Build({0, 0, 0}, points, type, closed, 16);
      // Build counts the start as a point of its own, and a closed path counts it again at the
      // end: four waypoints give 5 points when open and 6 when closed.
      ASSERT_EQ(path.PointCount(), points.size() + (closed ? 2 : 1));
      for (size_t i = 0; i < path.PointCount(); ++i) {
        ExpectNear(path.Evaluate(path.PointPercent(i)), path.Point(i), 1e-4f, "waypoint");
      }
      EXPECT_EQ(path.Evaluate(1.0f), closed ? Vector3{} : points.back()) << "ends exactly on the last point";
      if (type == PathType::Linear) {
        // Straight legs: the point at a percent is that fraction of the polyline's length along it.
        std::vector<Vector3> legs = {Vector3{}};
        // The expected polyline is rebuilt by hand from the origin start, with the origin added
        // again when closed, so the check doesn't lean on the path's own point list.
        legs.insert(legs.end(), points.begin(), points.end());
        if (closed) legs.push_back({});
        for (int i = 0; i <= 50; ++i) {
          float d = path.Length() * static_cast<float>(i) / 50.0f;
          size_t k = 0;
          // Whole legs are taken off d until the rest falls inside leg k. The open legs measure 1,
          // 3, 5 and about 5.02, so at i = 10 d is about 2.8: the first leg leaves 1.8, which is
          // 0.6 of the way along the second. The k + 2 bound keeps k + 1 valid, and on the last
          // leg the unclamped lerp absorbs any rounding left in d.
          while (k + 2 < legs.size() && d > Distance(legs[k], legs[k + 1])) {
            d -= Distance(legs[k], legs[k + 1]);
            ++k;
          }
          const Vector3 expected = LerpUnclamped(legs[k], legs[k + 1], d / Distance(legs[k], legs[k + 1]));
          ExpectNear(path.Evaluate(static_cast<float>(i) / 50.0f), expected, 1e-4f, "on the polyline");
        }
      } else {
        // Equal steps of percent cover nearly equal distances, whatever the legs' lengths.
        const float step = path.Length() / 200.0f;
        Vector3 prev = path.Evaluate(0);
        for (int i = 1; i <= 200; ++i) {
          const Vector3 p = path.Evaluate(static_cast<float>(i) / 200.0f);
          // The straight distance between two samples is a little shorter than the curve between
          // them, hence a tolerance relative to the step instead of a tiny fixed one.
          EXPECT_NEAR(Distance(prev, p), step, step * 0.25f);
          prev = p;
        }
      }
    }
  }
  TweenPath straight;
  straight.Build({0, 0, 0}, std::vector<Vector3>{{1, 0, 0}, {1, 3, 0}}, PathType::Linear);
  EXPECT_FLOAT_EQ(straight.Length(), 4.0f);
  ExpectNear(straight.Evaluate(0.25f), {1, 0, 0}, 1e-5f, "a quarter of the length is the first corner");
}

// A path remembers where its last point was found; what it asked before may never change a bit
// of what it answers now, forwards, backwards, on sample boundaries and across empty legs.
TEST(TweenPathShape, AnswersTheSameWhateverWasAskedBefore) {
  // The repeated waypoints make legs of zero length, where a division by the leg's length would
  // have nothing to divide by.
  const std::vector<Vector3> points = {{1, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3, 2, 0}, {3, 2, 0}, {4, 2, 1}};
  std::vector<float> asked;
  for (int i = 0; i <= 64; ++i) asked.push_back(static_cast<float>(i) / 64.0f);  // sample boundaries too
  // The backward pass is shifted off the 1/64 grid, and its first value, 1.003, already lies past
  // the end.
  for (int i = 64; i >= 0; --i) asked.push_back(static_cast<float>(i) / 64.0f + 0.003f);
  uint32_t seed = 7;
  for (int i = 0; i < 200; ++i) {
    // A fixed seed gives the same jumps on every run. The unsigned product wraps by definition,
    // and seed >> 8 leaves 24 bits, so dividing by 2^24 gives an exact float from 0 up to but not
    // including 1.
    seed = seed * 1664525u + 1013904223u;
    asked.push_back(static_cast<float>(seed >> 8) / 16777216.0f);
  }
  asked.insert(asked.end(), {0.0f, 1e-30f, 1.0f, 0.999999f, 0.5f, 0.5f, -1.0f, 2.0f});
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    for (bool closed : {false, true}) {
      SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " closed " << closed);
      // This path lives through the whole list of questions, while a fresh one is built for each
      // percent and so has nothing to remember.
      TweenPath used;
      used.Build({0, 0, 0}, points, type, closed, 4);
      for (float percent : asked) {
        TweenPath fresh;
        fresh.Build({0, 0, 0}, points, type, closed, 4);
        const Vector3 a = used.Evaluate(percent);
        const Vector3 b = fresh.Evaluate(percent);
        // Comparing bytes also tells -0 from 0, which a float comparison would treat as equal.
        ASSERT_TRUE(std::memcmp(&a, &b, sizeof a) == 0) << "at " << percent;
      }
    }
  }
}

TEST_F(TweenMotionTest, PathTweenEndsOnTheLastWaypointAndLooksAhead) {
  Transform& t = NewTransform({0, 0, 0});
  PathOptions options;
  options.type = PathType::Linear;
  options.lookAhead = 0.05f;
  // Two legs of 4 make a length of 8. With linear ease, 0.25 s is 2 units up the first leg and
  // 0.75 s is 2 units into the second; both are mid-leg, where a point slightly ahead still lies
  // on the same straight line.
  tweens.Path(t, {{0, 0, 4}, {4, 0, 4}}, 1.0f, options).SetEase(Ease::Linear);
  Tick(0.25f);
  ExpectNear(t.Position(), {0, 0, 2}, 1e-4f);
  ExpectNear(t.Forward(), {0, 0, 1}, 1e-3f, "facing along the first leg");
  Tick(0.5f);
  ExpectNear(t.Forward(), {1, 0, 0}, 1e-3f, "facing along the second leg");
  Tick(0.25f);
  EXPECT_EQ(t.Position(), (Vector3{4, 0, 4}));

  // Relative waypoints, closed: back at the start.
  Transform& c = NewTransform({10, 0, 0});
  PathOptions loop;
  loop.closed = true;
  tweens.Path(c, {{1, 0, 0}, {1, 1, 0}}, 1.0f, loop).SetRelative();
  Tick(0.5f);
  // Only leaving the start is checked, since the exact halfway point depends on the default ease.
  EXPECT_GT(Distance(c.Position(), {10, 0, 0}), 0.1f);
  Tick(0.5f);
  EXPECT_EQ(c.Position(), (Vector3{10, 0, 0}));
}

TEST_F(TweenMotionTest, JumpHopsAndLands) {
  Transform& t = NewTransform({0, 0, 0});
  const Vector3 end{4, 1, 0};
  tweens.Jump(t, end, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  std::vector<float> heights;  // above the straight line from start to end
  for (int i = 0; i < 8; ++i) {
    Tick(0.125f);
    // The line from (0, 0, 0) to (4, 1, 0) has y = x / 4, so subtracting that leaves the hop
    // alone. Each of the two hops lasts 0.5 s, or four ticks: the tops fall at indices 1 and 5,
    // the landing between them at index 3.
    heights.push_back(t.Position().y - t.Position().x / 4.0f);
  }
  EXPECT_NEAR(heights[1], 2.0f, 1e-4f) << "top of the first hop";
  EXPECT_NEAR(heights[3], 0.0f, 1e-4f) << "touches down between hops";
  EXPECT_NEAR(heights[5], 2.0f, 1e-4f) << "top of the second hop";
  EXPECT_EQ(t.Position(), end);
}

TEST_F(TweenMotionTest, PunchesSwingAndReturnToStart) {
  struct Case {
    int kind;  // 0 position, 1 scale, 2 rotation
    float elasticity;
  };
  for (const Case c : {Case{0, 1}, Case{0, 0}, Case{1, 0.5f}, Case{2, 1}}) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " elasticity " << c.elasticity);
    Transform& t = NewTransform({1, 2, 3});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalRotation(Quaternion::Euler({0, 30, 0}));
    const Quaternion startRotation = t.LocalRotation();
    const Vector3 punch{0, 1, 0};
    if (c.kind == 0) tweens.PunchPosition(t, punch, 1.0f, 6, c.elasticity);
    if (c.kind == 1) tweens.PunchScale(t, punch, 1.0f, 6, c.elasticity);
    if (c.kind == 2) tweens.PunchRotation(t, punch * 40.0f, 1.0f, 6, c.elasticity);
    float most = 0, least = 0;
    for (int i = 0; i < 100; ++i) {
      Tick(0.01f);
      // Rotation has no height to follow, so it yields 0 and is judged only by its final pose.
      const float y = c.kind == 0 ? t.LocalPosition().y - 2 : c.kind == 1 ? t.LocalScale().y - 1 : 0;
      most = std::max(most, y);
      least = std::min(least, y);
    }
    // All three parts are compared for every kind, so a punch must also leave alone the parts it
    // isn't meant to move.
    EXPECT_EQ(t.LocalPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(t.LocalScale(), Vector3::One());
    EXPECT_EQ(t.LocalRotation(), startRotation);
    if (c.kind == 0) {
      EXPECT_GT(most, 0.8f) << "the first swing nearly reaches the punch";
      if (c.elasticity == 0) {
        EXPECT_GE(least, 0.0f) << "no swing back past the start";
      } else {
        EXPECT_LT(least, -0.5f);
      }
    }
  }
}

TEST_F(TweenMotionTest, ShakesStayInBoundsReturnAndRepeatForASeed) {
  // Each run shakes a new object from the same place, leaving the seed as the only difference
  // between tracks.
  auto run = [&](uint32_t seed) {
    Transform& t = NewTransform({5, 5, 5});
    ShakeOptions o;
    o.seed = seed;
    o.vibrato = 12;
    tweens.ShakePosition(t, 1.0f, {1, 0.5f, 0}, o);
    std::vector<Vector3> track;
    for (int i = 0; i < 20; ++i) {
      Tick(0.05f);
      track.push_back(t.LocalPosition());
      const Vector3 d = t.LocalPosition() - Vector3{5, 5, 5};
      EXPECT_LE(std::abs(d.x), 1.0f + 1e-5f);
      EXPECT_LE(std::abs(d.y), 0.5f + 1e-5f);
      EXPECT_EQ(d.z, 0.0f) << "no strength, no movement on that axis";
    }
    EXPECT_EQ(t.LocalPosition(), (Vector3{5, 5, 5}));
    return track;
  };
  const auto a = run(42);
  const auto b = run(42);
  const auto c = run(43);
  EXPECT_EQ(a, b) << "same seed, same shake";
  EXPECT_NE(a, c);
  float moved = 0;
  // The bounds above would also hold for a shake that hardly moves, so the largest displacement
  // must be noticeable.
  for (const Vector3& p : a) moved = std::max(moved, Distance(p, {5, 5, 5}));
  EXPECT_GT(moved, 0.3f);

  Transform& r = NewTransform();
  const Quaternion start = Quaternion::Euler({10, 20, 30});
  r.SetLocalRotation(start);
  r.SetLocalScale({2, 2, 2});
  // Both shakes run on one transform at the same time, and each must restore its own part without
  // disturbing the other's.
  tweens.ShakeRotation(r, 0.5f, {20, 20, 20});
  tweens.ShakeScale(r, 0.5f, {0.5f, 0.5f, 0.5f});
  Tick(0.25f);
  EXPECT_GT(Angle(r.LocalRotation(), start), 0.5f);
  Tick(0.25f);
  EXPECT_EQ(r.LocalRotation(), start);
  EXPECT_EQ(r.LocalScale(), (Vector3{2, 2, 2}));
}

}  // namespace
}  // namespace engine::test
