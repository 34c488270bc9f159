// Component's routine members live with the routine module, so the core does not depend on it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!GetSceneObject().ActiveInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + GetSceneObject().Name() +
               "' is inactive!");
    return {};
  }
  return Engine::Get().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
  RoutineScheduler& s = Engine::Get().Routines();
  if (s.OwnerOf(handle) == RoutineOwner(this)) s.Stop(handle);
}

void Component::StopAllRoutines() { Engine::Get().Routines().StopAll(this); }

}  // namespace engine
