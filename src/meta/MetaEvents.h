#pragma once
// Notices of the meta layer beside the factory.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class MetaSystem;

// A meta layer was created and is now the current one.
PRESSWORK_EVENT_WITH(MetaCreatedEvent, presswork::MetaSystem*, MetaSystem)

}  // namespace presswork
