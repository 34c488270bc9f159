#pragma once
// What the guided session reads of a town building, so it follows the town without depending on
// how buildings are built.

#include <string_view>

#include "src/town/ConstructionState.h"

namespace engine {
class Transform;
}

namespace presswork {

class ILivingTownBuilding {
 public:
  virtual ConstructionState TownBuildingState() const = 0;
  virtual std::string_view TownBuildingId() const = 0;
  virtual bool IsEarningBuilding() const = 0;
  // Where the camera goes to show the building.
  virtual engine::Transform* CameraZoomPoint() const = 0;
  // The population and earnings claim button above the building.
  virtual engine::Transform* EarningClaimButtonPoint() const = 0;
  // The worker on the building's site, or null.
  virtual engine::Transform* FirstBusyWorker() const = 0;

 protected:
  ~ILivingTownBuilding() = default;
};

}  // namespace presswork
