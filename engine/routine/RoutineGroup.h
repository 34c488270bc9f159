#pragma once
// A standalone owner of routines, for code that is not a component (a state machine, a system
// that runs several delayed steps): it starts routines on the engine's scheduler, stops them
// all at once, and stops them when it is destroyed, so none outlives it.

#include <cstddef>

#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Task.h"

namespace engine {

class Routine;

class RoutineGroup {
 public:
  RoutineGroup() = default;
  ~RoutineGroup();
  // Its address is the owner key: it can be neither copied nor moved.
  RoutineGroup(const RoutineGroup&) = delete;
  RoutineGroup& operator=(const RoutineGroup&) = delete;

  RoutineHandle Start(Routine routine);
  template <class T>
  RoutineHandle Start(Task<T>& task) {
    return Scheduler().Start(task, this);
  }
  template <class T>
  RoutineHandle Start(Task<T>&& task) {
    return Scheduler().Start(task, this);
  }
  // Only routines of this group; others' handles are ignored.
  void Stop(RoutineHandle handle);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

 private:
  static RoutineScheduler& Scheduler();
};

}  // namespace engine
