#pragma once
// A random stream of the run, kept by the engine so that a new engine starts a new sequence and
// tests can seed it. Each subsystem has its own stream (a tag type with its own first seed), so
// drawing for one never moves another's sequence: the display's bursts leave the town's routes
// as they are.

#include <cstddef>
#include <cstdint>
#include <random>

#include "engine/core/Engine.h"

namespace presswork {

template <class Tag>
struct RandomStream {
  std::minstd_rand generator{Tag::kFirstSeed};

  static RandomStream& Get() { return ::engine::Engine::Get().Local<RandomStream>(); }
  static void Seed(uint32_t seed) { Get().generator.seed(seed); }

  // Uniform in [min, max]; min itself, without a draw, when the range is empty.
  static float Range(float min, float max) {
    if (!(min < max)) return min;
    return std::uniform_real_distribution<float>(min, max)(Get().generator);
  }
  // Uniform over the whole numbers min .. max.
  static int32_t RangeInclusive(int32_t min, int32_t max) {
    return std::uniform_int_distribution<int32_t>(min, max)(Get().generator);
  }
  // Uniform over 0 .. count - 1 (0, without a draw, when there is at most one).
  static size_t Index(size_t count) {
    if (count < 2) return 0;
    return std::uniform_int_distribution<size_t>(0, count - 1)(Get().generator);
  }
  // One chance in two.
  static bool CoinToss() { return std::uniform_int_distribution<int>(0, 1)(Get().generator) == 1; }
};

}  // namespace presswork
