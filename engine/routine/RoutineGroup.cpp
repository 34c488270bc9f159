#include "engine/routine/RoutineGroup.h"

#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"

namespace engine {

// The group keeps no pointer to the scheduler: one kept past its engine's end finds nothing to
// stop instead of touching a freed scheduler.
RoutineScheduler& RoutineGroup::Scheduler() { return Engine::Get().Routines(); }

RoutineGroup::~RoutineGroup() {
  if (Engine::Exists()) StopAll();
}

RoutineHandle RoutineGroup::Start(Routine routine) { return Scheduler().Start(std::move(routine), this); }

void RoutineGroup::Stop(RoutineHandle handle) {
  RoutineScheduler& s = Scheduler();
  if (s.OwnerOf(handle) == RoutineOwner(this)) s.Stop(handle);
}

void RoutineGroup::StopAll() { Scheduler().StopAll(this); }

bool RoutineGroup::IsRunning(RoutineHandle handle) const {
  const RoutineScheduler& s = Scheduler();
  return s.IsRunning(handle) && s.OwnerOf(handle) == RoutineOwner(this);
}

size_t RoutineGroup::Count() const { return Scheduler().Count(this); }

}  // namespace engine
