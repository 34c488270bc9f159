#pragma once
// Notices of the meta layer beside the factory.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class MetaSystem;

// A meta layer was created and is now the current one.
PRESSWORK_EVENT_WITH(MetaCreatedEvent, presswork::MetaSystem*, MetaSystem)

// The current meta layer is about to be destroyed.
struct MetaReleasedEvent : CustomEventOf<MetaReleasedEvent> {
  static MetaReleasedEvent Create() { return {}; }
};

}  // namespace presswork
