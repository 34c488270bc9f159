#pragma once
// The authored towns, one per currency look: their buildings with prices, timers, incomes and
// prerequisites, the worker area, the workers' routes to every building, the pedestrian and
// vehicle routes and how many agents may walk them. Read from data/town/Towns.json.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "src/economy/CurrencyType.h"

namespace presswork {

struct TownBuildingRecord {
  std::string id;    // unique in its town; the building's saver id
  std::string name;  // the scene object's name
  std::string mesh;  // the finished model's mesh name
  float unlockGoldAmount = 0;
  bool isEarningBuilding = false;
  bool isIncomeGold = false;
  float incomeAmount = 0;  // per second
  int32_t constructionTimeSecond = 0;
  int32_t increasePopulationAmount = 0;
  std::vector<std::string> prerequisiteAnds;  // building ids
  std::vector<std::string> prerequisiteOrs;
  engine::Vector3 position;  // in the town's space
  // From the worker area to the site; the last point is where the worker works.
  std::vector<engine::Vector3> workerPath;
};

struct TownRouteRecord {
  std::vector<engine::Vector3> points;
  std::vector<std::string> prerequisites;  // building ids that must all be in production
};

struct TownSpawnRecord {
  engine::Vector2 delay;  // seconds between spawn attempts, minimum and maximum
  // Most agents moving at once, by the number of buildings in production (one entry per count).
  std::vector<int32_t> concurrentAgentCount;
};

struct TownRecord {
  CurrencyType look = CurrencyType::Money;
  std::string name;
  engine::Vector3 origin;  // the town's place in the world, beside the factory
  std::vector<TownBuildingRecord> buildings;
  engine::Vector3 workerAreaPosition;
  std::vector<engine::Vector3> workerSpawnPoints;
  std::vector<TownRouteRecord> pedestrianRoutes;
  std::vector<TownRouteRecord> vehicleRoutes;
  TownSpawnRecord pedestrianSpawn;
  TownSpawnRecord vehicleSpawn;

  const TownBuildingRecord* Building(const std::string& id) const;
};

struct TownData {
  std::vector<TownRecord> towns;
  // The town of a look: Crypto, ThirdCurrency and FourthCurrency have their own; anything else
  // takes the money town. None when that town is missing.
  const TownRecord* ForLook(CurrencyType look) const;
};

struct TownDataResult {
  std::optional<TownData> data;
  std::string error;  // "<path>: <field>: <reason>", empty on success
};

// Reads and checks a towns file: four towns, one per production currency; unique building ids;
// prerequisites naming buildings of the same town with no cycle; positive times; a worker path
// for every building; a spawn count entry for every possible number of producing buildings.
TownDataResult LoadTownData(const std::string& path);

// "<data root>/town/Towns.json".
std::string TownDataPath(const std::string& dataRoot);

}  // namespace presswork
