/*
 * Answers time queries from the engine's single TimeState, switching delta and game time to their
 * fixed values during a fixed step.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
TimeState& State() { return Engine::Get().GetTime(); }
}  // namespace

float Time::DeltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
float Time::UnscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return State().fixedDeltaTime; }
double Time::GameTime() { return State().inFixedStep ? State().fixedTime : State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::FixedTime() { return State().fixedTime; }
float Time::TimeScale() { return State().timeScale; }
uint64_t Time::FrameCount() { return State().frameCount; }
bool Time::InFixedStep() { return State().inFixedStep; }

void Time::SetTimeScale(float scale) {
  // The negated test also refuses NaN, which fails every comparison. Zero passes, and a refused
  // value leaves the old scale in place.
  if (!(scale >= 0)) {
    Log::Warning("Time scale can't be negative.");
    return;
  }
  State().timeScale = scale;
}

}  // namespace engine
