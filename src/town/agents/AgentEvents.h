#pragma once
// Notices of the town's agents.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class AgentController;

// An agent reached the end of the path it was walking.
PRESSWORK_EVENT_WITH(AgentMovementCompletedEvent, presswork::AgentController*, AgentController)

// A town worker became free; buildings waiting to be unlocked show their price again.
struct WorkerAgentAvailableEvent : CustomEventOf<WorkerAgentAvailableEvent> {
  static WorkerAgentAvailableEvent Create() { return {}; }
};

// A town worker was taken; buildings re-check whether any worker is left.
struct WorkerAgentUnavailableEvent : CustomEventOf<WorkerAgentUnavailableEvent> {
  static WorkerAgentUnavailableEvent Create() { return {}; }
};

}  // namespace presswork
