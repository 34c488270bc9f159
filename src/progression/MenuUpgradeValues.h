#pragma once
// How the readers apply menu upgrade values. A percentage acts either as a factor
// (1 +/- value / 100) or as an amount of a base, rounded half to even; a reduced price never
// goes below 1.

#include <algorithm>
#include <cmath>

namespace presswork::MenuUpgradeValues {

inline float IncreaseFactor(float percent) { return 1.0f + percent / 100.0f; }
inline float DecreaseFactor(float percent) { return 1.0f - percent / 100.0f; }

// round(percent x base / 100), ties to even (2.5 -> 2, 3.5 -> 4). nearbyint follows the
// default rounding mode, which is to-nearest-even; std::round would round ties away from zero.
inline float PercentAmount(float percent, float base) { return std::nearbyint(percent * base / 100.0f); }

// A print machine's print value with the arm-tweak bonus.
inline float IncreasedValue(float value, float percent) { return value + PercentAmount(percent, value); }

// A price with the sustainable-machines discount taken off; never below 1.
inline float ReducedPrice(float price, float percent) { return std::max(1.0f, price - PercentAmount(percent, price)); }

// A construction time shortened by the town worker speed upgrade, in whole seconds.
inline float ShortenedSeconds(float baseSeconds, float percent) {
  return std::trunc((100.0f - percent) * baseSeconds / 100.0f);
}

}  // namespace presswork::MenuUpgradeValues
