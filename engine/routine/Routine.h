#pragma once
// PLACEHOLDER: replaced by the routine module (coroutine Routine, awaitables, scheduler).

#include <cstdint>

namespace engine {

class Component;

enum class RoutinePhase { FixedUpdate, Update, EndOfFrame };

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return index == 0; }
};

class Routine {};

class RoutineScheduler {
 public:
  RoutineHandle Start(Routine routine, const Component* owner);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const;
  void Resume(RoutinePhase phase);
};

}  // namespace engine
