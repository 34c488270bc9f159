#pragma once
// The records the town's buildings and worker area send.

#include <string>
#include <utility>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class ILivingTownBuilding;

// A building's state moved forward (sent by ChangeState, never by a reload).
PRESSWORK_EVENT_WITH(LivingTownBuildingStateChangedEvent, presswork::ILivingTownBuilding*, LivingTownBuilding)

// The player unlocked a building, with gold or an advert.
struct LivingTownBuildingUnlockedEvent : CustomEventOf<LivingTownBuildingUnlockedEvent> {
  std::string ConstructionId;
  static LivingTownBuildingUnlockedEvent Create(std::string id) {
    LivingTownBuildingUnlockedEvent e;
    e.ConstructionId = std::move(id);
    return e;
  }
};

// An earning building's income was collected.
struct LivingTownEarningsCollectedEvent : CustomEventOf<LivingTownEarningsCollectedEvent> {
  static LivingTownEarningsCollectedEvent Create() { return {}; }
};

// A completed building's population was claimed.
struct LivingTownPopulationClaimedEvent : CustomEventOf<LivingTownPopulationClaimedEvent> {
  static LivingTownPopulationClaimedEvent Create() { return {}; }
};

// The worker area can now be bought.
struct EnableLivingTownWorkerAreaOpenEvent : CustomEventOf<EnableLivingTownWorkerAreaOpenEvent> {
  static EnableLivingTownWorkerAreaOpenEvent Create() { return {}; }
};

// The worker area was bought: the town's workers come out.
struct EnableLivingTownCityConstructionEvent : CustomEventOf<EnableLivingTownCityConstructionEvent> {
  static EnableLivingTownCityConstructionEvent Create() { return {}; }
};

}  // namespace presswork
