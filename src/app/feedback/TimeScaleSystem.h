#pragma once
// A moment of slow motion: the game's time scale drops, and after a wait in real time (which
// the slow scale does not stretch) it returns to 1. A new slow-down replaces a running one.

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class TimeScaleSystem : public BaseSystem<TimeScaleSystem> {
 public:
  void SetSlower(float slowScale, float delay);
  void SetTimeScale(float timeScale);

 private:
  engine::Routine RestoreAfter(float delay);

  engine::RoutineHandle slowRoutine;
};

}  // namespace presswork
