#pragma once
// The run's random source for the town's agents (routes, templates, looks, spawn delays), kept by
// the engine so that a new engine starts a new sequence and tests can seed it.

#include <cstddef>
#include <cstdint>
#include <random>

namespace presswork {

struct AgentRandom {
  std::minstd_rand engine{0x70a1};

  static AgentRandom& Get();
  static void Seed(uint32_t seed) { Get().engine.seed(seed); }
  // Uniform in [min, max].
  static float Range(float min, float max);
  // Uniform over 0 .. count - 1 (0 when count is 0).
  static size_t Index(size_t count);
  // One chance in two.
  static bool CoinToss();
};

}  // namespace presswork
