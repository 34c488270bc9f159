#pragma once
// Builds a town's scene objects by code from its authored record, in the look of a currency:
// the buildings with their savers, renderers, unlock and claim buttons, the building manager,
// the worker area with its unlock button, and the points the town's agents need (worker spawn
// points, worker paths, routes). The town stands beside the factory, around x 55-90.
//
//   "<town name>"            TownRoot (the look, the record, the parts below)
//     "Workers"              LivingTownWorkerManager (the workers are made under it)
//     "WorkerSpawnPoints"    one child per point
//     "Buildings"            LivingTownBuildingManager
//       "<building name>"    Saver("Town", id), LivingTownBuilding or LivingTownEarningBuilding
//         "Model"            MeshRenderer
//         "CameraZoomPoint"
//         "CanvasPoint"      the time panel and the claim buttons ("PopulationClaimButton",
//                            "EarningsClaimButton": a world canvas with a box collider over
//                            its "Background", the ring "Fill" and the "Text")
//         "UnlockButton"     LivingTownBuildingUnlockButton, "RevealUI", price and advert buttons
//         "WorkerPath"       one child per point; the last is the working spot
//     "WorkerArea"           Saver("Town", "WorkerArea"), LivingTownWorkerArea, "UnlockButton"
//     "PedestrianRoutes", "VehicleRoutes"  one child per route, one grandchild per point
//     "Traffic"              AgentTaskHolder, "Pedestrians" and "Vehicles" with their managers

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"
#include "src/town/TownData.h"
#include "src/town/agents/AgentData.h"
#include "src/town/agents/AgentTown.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace presswork {

// Sizes of the town's world buttons.
struct TownLayout {
  static constexpr float kWorldUnitsPerCanvasUnit = 0.01f;
  // Two lines of text on a button a thumb hits where the camera frames the town.
  static constexpr engine::Vector2 kClaimButtonSize{340, 260};  // canvas units
  // The buy buttons over buildings and the worker area: a thumb's size where the camera frames
  // the town, which it sees from higher up than the factory, rows of buildings at a time.
  static constexpr engine::Vector2 kPriceButtonSize{320, 260};  // canvas units
  static constexpr float kClaimFontSize = 80;
  static constexpr float kClaimColliderDepth = 20;                // canvas units, along its facing
  // The income claim takes the population claim's place, which it follows and never shows with:
  // raised above it, it covered the buttons of the building beside it on a portrait screen.
  static constexpr float kEarningsClaimRise = 0.0f;               // world units
};

class LivingTownBuilding;
class LivingTownBuildingManager;
class LivingTownWorkerArea;
class LivingTownWorkerManager;
struct EnableLivingTownCityConstructionEvent;

// The root of a built town: what the meta layer's view and the agents need to find.
class TownRoot : public engine::Component, public IAgentTown {
 public:
  struct Parts {
    CurrencyType look = CurrencyType::Money;
    const TownRecord* record = nullptr;
    LivingTownBuildingManager* buildingManager = nullptr;
    LivingTownWorkerArea* workerArea = nullptr;
    LivingTownWorkerManager* workerManager = nullptr;
    std::vector<LivingTownBuilding*> buildings;  // in the record's order
    std::vector<engine::Transform*> workerSpawnPoints;
    std::vector<engine::Transform*> workerPaths;  // per building: the parent of its points
    std::vector<engine::Transform*> pedestrianRoutes;
    std::vector<engine::Transform*> vehicleRoutes;
    std::vector<engine::Transform*> handTutorialTransforms;
  };

  // What the traffic managers read for the whole life of the town.
  struct AgentSettings {
    PedestrianSpawnData pedestrianSpawn;
    VehicleSpawnData vehicleSpawn;
    AgentRenderData renderData;
  };

  TownRoot() = default;
  explicit TownRoot(Parts parts) : parts_(std::move(parts)) {}

  const Parts& GetParts() const { return parts_; }
  Parts& MutableParts() { return parts_; }
  AgentSettings& Agents() { return agents_; }

  int ProductionBuildingCount() const override;
  bool IsWorkerAreaInProduction() const override;

  // While enabled, a bought worker area brings the town's workers out.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnCityConstruction(EnableLivingTownCityConstructionEvent& e);

  Parts parts_;
  AgentSettings agents_;
};

// The town of the look (see TownData::ForLook) under parent, or a root of the active scene.
// The record must outlive the town.
engine::SceneObject& BuildTown(const TownData& data, CurrencyType look, engine::Transform* parent = nullptr);

}  // namespace presswork
