#pragma once
// Easing: maps a tween's linear progress (0..1) to the eased progress. Every standard family in,
// out and in-out. Every ease answers exactly 0 at progress 0 and exactly 1 at progress 1, so a
// finished tween lands on its end value; between them back and elastic eases overshoot.

#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Shape parameters. Overshoot applies to the back eases (1.70158 overshoots by 10 %); amplitude
// (at least 1) and period (in units of progress) to the elastic eases; in-out elastic stretches the
// period by 1.5 so each half keeps the look of the single ease.
struct EaseOptions {
  float overshoot = 1.70158f;
  float amplitude = 1.0f;
  float period = 0.3f;

  // The one-parameter form used by tweens: overshoot for back eases, amplitude for elastic ones.
  static EaseOptions With(Ease ease, float overshootOrAmplitude);
};

float EvaluateEase(Ease ease, float t, const EaseOptions& options = {});
const char* EaseName(Ease ease);

}  // namespace engine
