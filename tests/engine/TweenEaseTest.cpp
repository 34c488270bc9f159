// Easing functions and authored curves.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <limits>
#include <string_view>

#include "EngineFixture.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"

namespace engine::test {
namespace {

// Checks the easing functions against hand-worked numbers and identities between them, then
// authored curves, first evaluated directly and finally as the ease of a running tween. The sweeps
// turn integers into eases through EaseAt, so they rely on the enumerators running without gaps
// from 0 up to kEaseCount. Peak samples an ease densely to find its highest value. Only the last
// test needs an Engine, whose tween manager it steps by hand.
Ease EaseAt(int i) { return static_cast<Ease>(i); }

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(EaseName(EaseAt(i)));
    // The ends are compared exactly, not nearly, because a tween's final value is scaled by them
    // and a rounding error would leave it just off its target.
    EXPECT_EQ(EvaluateEase(EaseAt(i), 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(EaseAt(i), 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(EaseAt(i), -0.5f), 0.0f) << "clamped below";
    EXPECT_EQ(EvaluateEase(EaseAt(i), 1.5f), 1.0f) << "clamped above";
    // Continuous at the ends (expo's usual form leaves a step of 2^-10; circ is steep there).
    EXPECT_NEAR(EvaluateEase(EaseAt(i), 1e-6f), 0.0f, 2e-3f);
    // The tolerance is set by the steepest ease: a circular arc rises by about sqrt(2 * 1e-6) =
    // 0.0014 over this tiny step, just inside 0.002.
    EXPECT_NEAR(EvaluateEase(EaseAt(i), 1.0f - 1e-6f), 1.0f, 2e-3f);
  }
}

TEST(TweenEase, KnownMidValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Expected values come from the closed formulas. InOutCubic at 0.75 is 1 - 0.5 * InCubic(0.5) =
  // 1 - 0.0625 = 0.9375, and InBounce at 0.5 is one minus OutBounce at 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},          {Ease::Linear, 0.25f, 0.25f},
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},     {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)}, {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)}, {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease e = EaseAt(i);
    // Picks out the in-out eases by name. Their two mirrored halves meet at the middle, so each
    // gives 0.5 there whatever its family.
    if (std::string_view(EaseName(e)).starts_with("InOut")) {
      EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-5f) << EaseName(e);
    }
  }
}

// Out is In mirrored, and InOut is In squeezed into the first half, for every family. Catches a
// sign or constant slip in any one formula.
TEST(TweenEase, FamiliesAreMirrorsOfTheirInEase) {
  const Ease ins[] = {Ease::InSine, Ease::InQuad, Ease::InCubic, Ease::InQuart, Ease::InQuint, Ease::InExpo,
                      Ease::InCirc, Ease::InElastic, Ease::InBack, Ease::InBounce};
  for (Ease in : ins) {
    // Relies on each family being declared in the order In, Out, InOut; reordering the enum would
    // pair the wrong eases here.
    const Ease out = static_cast<Ease>(static_cast<int>(in) + 1);
    const Ease inOut = static_cast<Ease>(static_cast<int>(in) + 2);
    // Samples fall on 0.05, 0.15 and so on, which keeps them off the ends and off 0.5, where an
    // in-out ease changes halves.
    for (float t = 0.05f; t < 1.0f; t += 0.1f) {
      EXPECT_NEAR(EvaluateEase(out, t), 1.0f - EvaluateEase(in, 1.0f - t), 1e-4f) << EaseName(out) << " at " << t;
      // Back and elastic stretch their in-out shape on purpose.
      if (in != Ease::InBack && in != Ease::InElastic && t < 0.5f) {
        EXPECT_NEAR(EvaluateEase(inOut, t), 0.5f * EvaluateEase(in, 2.0f * t), 1e-4f) << EaseName(inOut) << " at " << t;
      }
    }
  }
}

// A sampled peak can only fall short of the true one, so callers compare it with a small
// tolerance.
float Peak(Ease ease, const EaseOptions& o) {
  float peak = 0;
  for (int i = 0; i <= 10000; ++i) peak = std::max(peak, EvaluateEase(ease, static_cast<float>(i) / 10000.0f, o));
  return peak;
}

TEST(TweenEase, OutBackOvershootsByTheOvershootParameter) {
  EXPECT_NEAR(Peak(Ease::OutBack, {}), 1.1f, 1e-3f) << "the default overshoots by 10 %";
  // The peak of 1 + (s+1)u^3 + s u^2 sits at u = -2s / (3(s+1)).
  const float s = 3.0f;
  // With s = 3, u is -6 / 12 = -0.5, and the peak is 1 - 4 * 0.125 + 3 * 0.25 = 1.25.
  const float u = -2.0f * s / (3.0f * (s + 1.0f));
  EXPECT_NEAR(Peak(Ease::OutBack, EaseOptions::With(Ease::OutBack, s)), 1.0f + (s + 1) * u * u * u + s * u * u, 1e-3f);
  EXPECT_NEAR(Peak(Ease::OutBack, EaseOptions::With(Ease::OutBack, 0.0f)), 1.0f, 1e-4f) << "no overshoot: a cubic";
}

TEST(TweenEase, OutElasticAmplitudeAndPeriodShapeTheWave) {
  EaseOptions strong;
  strong.amplitude = 2.0f;
  EXPECT_GT(Peak(Ease::OutElastic, strong), Peak(Ease::OutElastic, {}) + 0.1f);
  // Counts how often the wave passes through its resting value of 1.
  auto crossings = [](float period) {
    EaseOptions o;
    o.period = period;
    int n = 0;
    float prev = EvaluateEase(Ease::OutElastic, 0.0f, o) - 1.0f;
    for (int i = 1; i <= 4000; ++i) {
      const float v = EvaluateEase(Ease::OutElastic, static_cast<float>(i) / 4000.0f, o) - 1.0f;
      if ((v > 1e-4f && prev < -1e-4f) || (v < -1e-4f && prev > 1e-4f)) ++n;
      // Values too close to 1 don't replace prev, so a crossing that lands on the line still
      // counts once, when the wave comes out on the other side.
      if (std::abs(v) > 1e-4f) prev = v;
    }
    return n;
  };
  EXPECT_GT(crossings(0.1f), crossings(0.4f)) << "a shorter period oscillates more";
}

TEST(TweenAnimationCurve, HermiteSegmentsThroughKeys) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 2.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);

  const AnimationCurve s = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(s.Evaluate(0.25f), 0.15625f) << "flat tangents: 3s^2 - 2s^3";

  // Each key is time, value, incoming tangent, outgoing tangent.
  AnimationCurve c{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(-3.0f), 0.0f) << "holds the first value before the keys";
  EXPECT_FLOAT_EQ(c.Evaluate(9.0f), 0.0f) << "and the last after";

  // Keys go in time order; one at an existing time replaces it.
  AnimationCurve k;
  k.AddKey(2, 20);
  k.AddKey(0, 0);
  // AddKey returns the index where the key landed: 1, between the keys at 0 and 2.
  EXPECT_EQ(k.AddKey(1, 10), 1u);
  k.AddKey(1, 15);
  ASSERT_EQ(k.KeyCount(), 3u);
  EXPECT_FLOAT_EQ(k.Keys()[1].value, 15.0f);

  // An infinite tangent makes a step.
  const float inf = std::numeric_limits<float>::infinity();
  // Both tangents facing the segment are infinite, so it holds 1 until the second key's time and
  // then takes 5.
  const AnimationCurve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(TweenAnimationCurve, DrivesATweenAsItsEase) {
  Engine engine;
  // Out and back: the tween ends where it started, as the curve does.
  auto curve = std::make_shared<AnimationCurve>(AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  float v = 0;
  // The curve's output scales the way from 0 to 10, so its 1 at half time gives 10 and its closing
  // 0 gives 0, not the target.
  engine.Tweens().To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(curve);
  curve.reset();  // the tween keeps the curve alive
  engine.Tweens().Update(TweenUpdatePhase::Normal, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(v, 10.0f);
  engine.Tweens().Update(TweenUpdatePhase::Normal, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace engine::test
