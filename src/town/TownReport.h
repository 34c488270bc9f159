#pragma once
// A snapshot of the meta layer for automation and tests: the meta index, each town building's
// state, time left and income waiting, and the town's workers and traffic.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace presswork {

struct TownBuildingReport {
  std::string id;
  std::string state;         // "Locked", "ReadyForConstruction", ...
  int64_t secondsLeft = 0;   // while under construction
  bool earning = false;
  float income = 0;          // waiting to be collected (earning buildings)
};

struct TownReport {
  int32_t metaIndex = 0;
  bool present = false;  // a town stands (the living town's layer was created)
  std::string look;      // the currency look of the town
  std::string workerArea;
  std::vector<TownBuildingReport> buildings;
  int32_t workersAvailable = 0;
  int32_t workersBusy = 0;
  int32_t agentsActive = 0;  // workers, pedestrians and vehicles out in the town
  // How many agents are on each current command ("GoPath": 3, "Work": 2, ...).
  std::vector<std::pair<std::string, int32_t>> commands;
};

TownReport ReportTown();

}  // namespace presswork
