#include "engine/routine/Routine.h"

namespace engine {
RoutineHandle RoutineScheduler::Start(Routine, const Component*) { return {}; }
void RoutineScheduler::Stop(RoutineHandle) {}
void RoutineScheduler::StopAll(const Component*) {}
void RoutineScheduler::StopAll() {}
bool RoutineScheduler::IsRunning(RoutineHandle) const { return false; }
void RoutineScheduler::Resume(RoutinePhase) {}
}  // namespace engine
