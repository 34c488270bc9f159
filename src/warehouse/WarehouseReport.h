#pragma once
// A snapshot of the warehouse meta for automation and tests: the warehouse building's state,
// the units on the stack and on the band, each worker's state and load, and each site's state
// and units delivered of those needed.

#include <cstdint>
#include <string>
#include <vector>

namespace presswork {

struct WarehouseWorkerReport {
  std::string state;  // "WaitingForWork", "LoadingUnits", "Working"
  int32_t carried = 0;
};

struct WarehouseConstructionReport {
  std::string id;
  std::string state;
  int32_t delivered = 0;
  int32_t needed = 0;
};

struct WarehouseReport {
  bool present = false;  // a warehouse stands (the warehouse layer was created)
  std::string state;     // the warehouse building's
  int32_t stack = 0;
  int32_t band = 0;
  std::vector<WarehouseWorkerReport> workers;
  std::vector<WarehouseConstructionReport> constructions;
};

WarehouseReport ReportWarehouse();

}  // namespace presswork
