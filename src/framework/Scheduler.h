#pragma once
// The game's routine scheduler: timed routines owned by no component, all stopped at once when
// the game leaves its ready state. Run-wide, like the registry.

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineGroup.h"

namespace presswork {

struct Scheduler {
  static engine::RoutineGroup& Routines() { return engine::Engine::Get().Local<engine::RoutineGroup>(); }
  static engine::RoutineHandle StartRoutine(engine::Routine routine) { return Routines().Start(std::move(routine)); }
  static void StopAllRoutines() { Routines().StopAll(); }
};

}  // namespace presswork
