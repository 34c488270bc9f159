#pragma once
// The notices of the meta layers that the guided session follows: the warehouse's here, the
// town's from the town itself.

#include <cstdint>
#include <string_view>

#include "src/framework/events/CustomEvent.h"
#include "src/town/ConstructionState.h"
#include "src/town/ILivingTownBuilding.h"
#include "src/town/TownEvents.h"

namespace engine {
class Transform;
}

namespace presswork {

#define PRESSWORK_EMPTY_EVENT(Name)                   \
  struct Name : ::presswork::CustomEventOf<Name> {    \
    static Name Create() { return {}; }               \
  };

// Warehouse.
PRESSWORK_EMPTY_EVENT(WarehouseHighlightEvent)
PRESSWORK_EMPTY_EVENT(WarehouseProductStateEvent)
PRESSWORK_EMPTY_EVENT(EnableWareHouseConstructionEvent)
// A site that needs units went under construction.
PRESSWORK_EMPTY_EVENT(BuildConstructionProductStateEvent)

#undef PRESSWORK_EMPTY_EVENT

}  // namespace presswork
