/*
 * Lowers the engine's time scale at once and starts a routine that puts it back to 1 after the
 * delay.
 */
#include "src/app/feedback/TimeScaleSystem.h"

#include "engine/core/Time.h"
#include "engine/routine/Awaitables.h"

namespace presswork {

void TimeScaleSystem::SetSlower(float slowScale, float delay) {
  // Left running, the earlier routine would end the new slow-down too soon.
  if (!slowRoutine.IsNull()) StopRoutine(slowRoutine);
  SetTimeScale(slowScale);
  slowRoutine = StartRoutine(RestoreAfter(delay));
}

void TimeScaleSystem::SetTimeScale(float timeScale) { engine::Time::SetTimeScale(timeScale); }

engine::Routine TimeScaleSystem::RestoreAfter(float delay) {
  co_await engine::WaitForSecondsRealtime(delay);
  SetTimeScale(1);
  slowRoutine = {};
}

}  // namespace presswork
