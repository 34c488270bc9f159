#pragma once
// The run's random source for the display's bursts and delays, kept by the engine so that a new
// engine starts a new sequence and tests can seed it.

#include <cstdint>
#include <random>

namespace presswork {

struct DisplayRandom {
  std::minstd_rand engine{0x5eed};

  static DisplayRandom& Get();
  static void Seed(uint32_t seed) { Get().engine.seed(seed); }
  // Uniform in [min, max].
  static float Range(float min, float max);
  // Uniform over the whole numbers min .. max.
  static int32_t RangeInclusive(int32_t min, int32_t max);
};

}  // namespace presswork
