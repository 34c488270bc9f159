#pragma once
// Builds the warehouse meta's scene objects by code, beside the factory where the town would
// stand (the camera frames it from the factory's side, looking toward -x):
//
//   "Warehouse"                 ConstructionsManager, WorkerManager
//     "Ground"                  the yard under it all
//     "WarehouseBuilding"       Saver("Construction", "WareHouse"), Construction (box cost 0),
//                               WarehouseManager (Saver("Warehouse", "Stack")), FindWarehouseStackPoint
//       "Mesh"                  ConstructionMesh: "Building", "Scaffold"
//       "UnlockButton"          ConstructionUnlockButton, "RevealUI", price and advert buttons
//       "Band", "SpawnPoint", "EndPoint", "ConstructionUnits"
//     "PickUpSlots"             one PickUpSlot per worker
//     "WorkerSpawnPlaces"
//     "Constructions"
//       "Construction<i>"       Saver("Construction", "<i>"), Construction
//         "Mesh", "UnlockButton", "TrophyClaimButton", "ProgressText", "ProductPoint",
//         "WorkSlots"           WorkSlot children
//     "ConstructionUnitPool", "ConstructionProductPool"

#include <vector>

#include "engine/core/Template.h"
#include "engine/math/Vector.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace presswork {

class ConstructionsManager;
class WarehouseManager;
class WorkerManager;

struct WarehouseLayout {
  // The warehouse's place in the world.
  static constexpr engine::Vector3 kOrigin{-30, 0, 10};
  static constexpr float kButtonHeight = 4.5f;
  static constexpr int kWorkSlotsPerSite = 3;
  static constexpr int kMostWorkers = 8;  // the ExtraWorker table's last value
  static constexpr int kCarryLocations = 8;  // the JackedWorkers table's last value
};

// The root of a built warehouse: what the meta layer's view, the report and the bot find.
struct WarehouseParts {
  ConstructionsManager* constructions = nullptr;
  WarehouseManager* warehouse = nullptr;
  WorkerManager* workers = nullptr;
  std::vector<engine::Transform*> handTutorialTransforms;  // the warehouse's unlock, then the first site's
};

WarehouseParts BuildWarehouse(engine::Transform& parent);

// One worker: the model with its arm, the carry places above its head, its particles.
engine::Template WorkerTemplate();

}  // namespace presswork
