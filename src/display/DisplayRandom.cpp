/*
 * Draws ranges from one shared generator held by the engine, so each draw advances the same
 * sequence and the order of calls affects later results.
 */
#include "src/display/DisplayRandom.h"

#include "engine/core/Engine.h"

namespace presswork {

DisplayRandom& DisplayRandom::Get() { return engine::Engine::Get().Local<DisplayRandom>(); }

float DisplayRandom::Range(float min, float max) {
  return std::uniform_real_distribution<float>(min, max)(Get().engine);
}

int32_t DisplayRandom::RangeInclusive(int32_t min, int32_t max) {
  return std::uniform_int_distribution<int32_t>(min, max)(Get().engine);
}

}  // namespace presswork
