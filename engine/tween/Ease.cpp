/*
 * Computes eased progress from closed-form curves. EvaluateEase settles progress at or beyond the
 * ends first, so the formulas see only values strictly between 0 and 1 and need not hit the ends
 * exactly. The in-out eases run an in curve over the first half and an out curve over the second,
 * each at half height, with the elastic and back ones also adjusting their shape. The functions
 * keep no state between calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal curvature that meet at height 1, the first at t = 1 / 2.75 because
// 7.5625 is 2.75 squared. The later ones dip to 0.75, 0.9375 and 0.984375. At t = 0.5 the second
// applies: t becomes -0.04545, and 7.5625 * 0.002066 + 0.75 gives 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// sin(x * pi / 2) for x in 0..1, as a Taylor polynomial to x^11: off by under 1e-7 and several
// times cheaper than the library sine (sine eases are common on hundreds of tweens). Evaluated in
// Estrin's pairs rather than Horner's chain, so its multiplications overlap.
float SinQuarter(float x) {
  const float z = x * kHalfPi;
  const float w = z * z;
  const float w2 = w * w;
  const float w4 = w2 * w2;
  // Each pair holds two neighbouring terms of opposite sign, so the pairs themselves are joined by
  // plus signs. The divisors are the odd factorials from 3! to 11!.
  const float a = 1.0f - w * (1.0f / 6);
  const float b = 1.0f / 120 - w * (1.0f / 5040);
  const float c = 1.0f / 362880 - w * (1.0f / 39916800);
  return z * (a + w2 * b + w4 * c);
}

// Phase shift that makes the elastic wave start from rest at the given amplitude.
float ElasticShift(float amplitude, float period) {
  // The test also keeps the argument of asin at or below 1. Amplitude 2 with period 0.3 gives
  // asin(0.5) = pi / 6 and so a shift of 0.025.
  return amplitude <= 1.0f ? period / 4.0f : period / kTwoPi * std::asin(1.0f / amplitude);
}

// Meant for n of 0 or more; a negative n skips the loop and gives 1.
float Pow(float base, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= base;
  return r;
}

float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
float InOutPow(float t, int n) {
  // With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 * 0.5 = 0.875; the
  // halves meet at 0.5.
  return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

}  // namespace

EaseOptions EaseOptions::With(Ease ease, float overshootOrAmplitude) {
  EaseOptions o;
  if (ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic)
    o.amplitude = overshootOrAmplitude;
  else
    o.overshoot = overshootOrAmplitude;
  return o;
}

float EvaluateEase(Ease ease, float t, const EaseOptions& o) {
  if (!(t > 0.0f)) return 0.0f;  // also maps NaN to the start
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    // cos(a) is the sine of the complementary quarter turn.
    case Ease::InSine: return 1.0f - SinQuarter(1.0f - t);
    case Ease::OutSine: return SinQuarter(t);
    case Ease::InOutSine:
      return t < 0.5f ? (1.0f - SinQuarter(1.0f - 2.0f * t)) * 0.5f : (1.0f + SinQuarter(2.0f * t - 1.0f)) * 0.5f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // Just after the start this is about 2^-10, or 0.001, rather than 0; the early returns above
    // supply the exact end values.
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) * 0.5f;
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: {
      const float a = std::max(o.amplitude, 1.0f);
      // The period is a divisor below, so zero or less falls back to the default.
      float p = o.period > 0 ? o.period : 0.3f;
      if (ease == Ease::InOutElastic) p *= 1.5f;
      // Taken after the in-out stretch, because the shift is a fraction of the final period. With
      // amplitude 1 and period 0.3 it is 0.075, and the out wave starts at sin(-pi / 2) + 1 = 0.
      const float s = ElasticShift(a, p);
      if (ease == Ease::OutElastic) return a * std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
      if (ease == Ease::InElastic) {
        const float u = t - 1.0f;
        return -(a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p));
      }
      const float u = 2.0f * t - 1.0f;
      if (u < 0) return -0.5f * a * std::exp2(10.0f * u) * std::sin((u - s) * kTwoPi / p);
      return 0.5f * a * std::exp2(-10.0f * u) * std::sin((u - s) * kTwoPi / p) + 1.0f;
    }
    case Ease::InBack: {
      const float s = o.overshoot;
      // The square term outweighs the cubic early on, which pulls the value below 0: at t = 0.5
      // with the default overshoot, 0.3377 - 0.4254 = -0.0877. An overshoot of 0 leaves a plain
      // cubic.
      return (s + 1.0f) * t * t * t - s * t * t;
    }
    case Ease::OutBack: {
      const float s = o.overshoot;
      const float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // The usual 1.525 stretch keeps the overshoot of each half close to the single ease's.
      const float s = o.overshoot * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return u * u * ((s + 1.0f) * u - s) * 0.5f;
      }
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((s + 1.0f) * u + s) + 2.0f) * 0.5f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
  }
  // Reached only by a value that is no enumerator, which then behaves as linear.
  return t;
}

const char* EaseName(Ease ease) {
  // The names stand in the order of the enum, which indexes them. A missing name would still
  // compile and leave a null pointer at the end of the table.
  static constexpr const char* kNames[kEaseCount] = {
      "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",
      "InOutQuad",  "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",
      "InOutQuart", "InQuint",    "OutQuint",     "InOutQuint", "InExpo",    "OutExpo",
      "InOutExpo",  "InCirc",     "OutCirc",      "InOutCirc",  "InElastic", "OutElastic",
      "InOutElastic", "InBack",   "OutBack",      "InOutBack",  "InBounce",  "OutBounce",
      "InOutBounce"};
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine
