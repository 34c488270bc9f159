#pragma once
// The warehouse's authored data: the warehouse building's own construction record, the ordinary
// construction sites in their order (price, income, units, trophies, reveal block, place and
// look) and the worker tuning shared by every worker.

#include <cstdint>
#include <span>

#include "engine/math/Vector.h"

namespace presswork {

struct ConstructionData {
  float unlockCost = 0;  // gold
  float income = 0;      // gold per payout
  int32_t boxCost = 0;   // construction units needed (0 for the warehouse building)
  int32_t trophy = 0;    // trophies granted at the claim
};

// An ordinary site as laid out in the warehouse template.
struct ConstructionSiteRecord {
  ConstructionData data;
  int32_t blockIndex = 0;
  engine::Vector3 position;  // local to the warehouse
  const char* mesh = "";
};

struct WorkerDataAsset {
  float PositionDetectionThreshold = 0.5f;
  float ConstructionUnitPlaceGroundDistance = 0.6f;
  float TaskRefreshTimer = 5;
  float WalkAnimationSpeedMultiplier = 1.75f;
  float CarryWalkAnimationSpeedMultiplier = 0.4f;
  float PreUnitLoadDelay = 0.5f;
  float PostUnitLoadDelay = 0.5f;
};

const ConstructionData& WareHouseConstructionData();
std::span<const ConstructionSiteRecord> ConstructionSiteRecords();
const WorkerDataAsset& DefaultWorkerData();

}  // namespace presswork
