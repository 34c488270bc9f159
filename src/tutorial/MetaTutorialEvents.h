#pragma once
// The notices of the meta layers that the guided session follows, and what it reads of a town
// building. The warehouse's constructions and the town's buildings send them; the records carry
// no fields except the building whose state changed.

#include <cstdint>
#include <string_view>

#include "src/framework/events/CustomEvent.h"

namespace engine {
class Transform;
}

namespace presswork {

// Shared by warehouse constructions, town buildings and the town's worker area; a site's state
// only moves forward and is saved as this integer.
enum class ConstructionState : int32_t {
  Locked = 0,
  ReadyForConstruction = 1,
  UnderConstruction = 2,
  ConstructionComplete = 3,
  Production = 4,
};

// What the guided session reads of a town building.
class ILivingTownBuilding {
 public:
  virtual ConstructionState State() const = 0;
  virtual std::string_view ConstructionId() const = 0;
  virtual bool IsEarningBuilding() const = 0;
  // Where the camera goes to show the building.
  virtual engine::Transform* CameraZoomPoint() const = 0;
  // The population and earnings claim button above the building.
  virtual engine::Transform* EarningClaimButtonPoint() const = 0;
  // The first busy worker of the building's worker manager, or null.
  virtual engine::Transform* FirstBusyWorker() const = 0;

 protected:
  ~ILivingTownBuilding() = default;
};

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

// Town.
PRESSWORK_EMPTY_EVENT(EnableLivingTownWorkerAreaOpenEvent)
PRESSWORK_EMPTY_EVENT(EnableLivingTownCityConstructionEvent)
PRESSWORK_EMPTY_EVENT(LivingTownPopulationClaimedEvent)
PRESSWORK_EMPTY_EVENT(LivingTownEarningsCollectedEvent)

#undef PRESSWORK_EMPTY_EVENT

// Sent after each state change of a town building.
PRESSWORK_EVENT_WITH(LivingTownBuildingStateChangedEvent, presswork::ILivingTownBuilding*, LivingTownBuilding)

}  // namespace presswork
