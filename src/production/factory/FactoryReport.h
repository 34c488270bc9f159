#pragma once
// A snapshot of the factory floor for automation and tests: which machines stand, their levels
// and values, and how many sheets ride each band and lie on each lane's pallets.

#include <cstdint>
#include <string>
#include <vector>

namespace presswork {

struct PrintMachineReport {
  std::string state;  // "hidden", "offered" or "open"
  int32_t level = 0;
  float printValue = 0;
};

struct PressMachineReport {
  bool unlocked = false;
  int32_t level = 0;
  int32_t frequency = 0;
  std::vector<PrintMachineReport> printMachines;  // lane order
};

struct BandReport {
  bool working = false;
  int32_t sheets = 0;        // riding the band
  int32_t palletSheets = 0;  // stacked on the lane's pallets
  int32_t pallets = 0;
};

struct FactoryReport {
  bool present = false;
  int32_t bandCount = 0;  // working bands, as saved
  float spawnValue = 0;
  float tickSeconds = 0;
  std::vector<BandReport> bands;
  std::vector<PressMachineReport> pressMachines;
};

// The floor of the loaded level; `present` is false while no factory is loaded.
FactoryReport ReportFactory();

}  // namespace presswork
