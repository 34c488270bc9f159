/*
 * Draws the agents' random choices from one generator held by the engine.
 */
#include "src/town/agents/AgentRandom.h"

#include "engine/core/Engine.h"

namespace presswork {

AgentRandom& AgentRandom::Get() { return engine::Engine::Get().Local<AgentRandom>(); }

float AgentRandom::Range(float min, float max) {
  // The negated test also catches NaN bounds, returning min without a draw.
  if (!(min < max)) return min;
  return std::uniform_real_distribution<float>(min, max)(Get().engine);
}

size_t AgentRandom::Index(size_t count) {
  // Without this, count 0 would wrap count - 1 to the largest size_t.
  if (count < 2) return 0;
  return std::uniform_int_distribution<size_t>(0, count - 1)(Get().engine);
}

bool AgentRandom::CoinToss() { return std::uniform_int_distribution<int>(0, 1)(Get().engine) == 1; }

}  // namespace presswork
