#pragma once
// The authored tables of the production line, read from data/economy/Machines.json and checked
// once at start: per production currency one table per press machine (with one print machine
// table per lane), the bands' unlock prices shared by every currency, the price of each turn to
// the next currency, the per-currency thresholds of the rewarded unlock and level buttons, and
// the look tiers of the printed sheets. A bad file is reported with its path, the field and the
// reason.
//
// Reads are clamped: a level or index past the end of a table answers its last entry, a negative
// one the first, so a stale save never reads outside the data. The buttons never ask beyond a
// table, and the loader guarantees every table has the entries they ask for.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/economy/CurrencyType.h"
#include "src/production/CurrenyUpgradeDatas.h"

namespace presswork {

// Lanes of the floor, one print machine per lane on every press machine; the last is the gold lane.
inline constexpr int kMachineLaneCount = 5;
inline constexpr int kGoldLane = 4;
// Bands priced by the table: every band but the last, the gold lane, which has its own price.
inline constexpr int kBandUnlockPriceCount = kMachineLaneCount - 1;
// Press machines standing along the floor; the tables hold at least this many per currency.
inline constexpr int kPressMachineCount = 15;

// One print machine. Entry n of PrintValues is the value printed at level n; UpgradeCosts[0] is
// the unlock price and UpgradeCosts[n] the price of the step to level n. Both hold the same
// number of entries.
struct PrintMachineData {
  std::vector<float> PrintValues;
  std::vector<float> UpgradeCosts;

  float PrintValue(int32_t level) const;
  float UpgradeCost(int32_t level) const;
  float UnlockPrice() const { return UpgradeCost(0); }
  // The highest level the table holds.
  int32_t MaxLevel() const { return static_cast<int32_t>(PrintValues.size()) - 1; }
};

// One press machine in one currency. PressFrequency[n] is the number of ticks per press at level
// n; LevelUpgradeAmounts[0] is the unlock price and LevelUpgradeAmounts[n] the price of the step
// to level n. PrintMachineDatas holds one entry per lane, lane order.
struct PressMachineData {
  std::vector<int32_t> PressFrequency;
  std::vector<float> LevelUpgradeAmounts;
  std::vector<PrintMachineData> PrintMachineDatas;

  int32_t Frequency(int32_t level) const;
  float LevelUpgradeAmount(int32_t level) const;
  float UnlockPrice() const { return LevelUpgradeAmount(0); }
  int32_t MaxLevel() const { return static_cast<int32_t>(PressFrequency.size()) - 1; }
  // The lane's print machine; lanes outside the floor are clamped to it.
  const PrintMachineData& PrintMachine(int32_t lane) const;
};

// upgradeAmounts[i] is the price on the unlock button of band i, which opens band i + 1 (the
// last one opens the gold lane); the same in every currency. Band 0 works from the start.
struct BandsManagerUpgradeData {
  std::vector<float> upgradeAmounts;

  // The price of opening a band: 0 for band 0, clamped past the gold lane.
  float UnlockPrice(int32_t band) const;
};

struct PrintMachineRewardedBehaviourData {
  float _earningSeconds = 0;
};

struct PressMachineRewardedBehaviourData {
  std::vector<PrintMachineRewardedBehaviourData> _printMachineRewardedBehaviourData;  // per lane
  float _pressMachineUpgradeEarningSeconds = 120;
  float _firstOpenWaitDuration = 180;
};

// The table column of each production currency: Money, Crypto, ThirdCurrency, FourthCurrency;
// any other value reads the Money column, as the press machines' data does.
inline constexpr int kMachineCurrencyCount = 4;
constexpr int MachineCurrencyColumn(CurrencyType active) {
  switch (active) {
    case CurrencyType::Crypto:
      return 1;
    case CurrencyType::ThirdCurrency:
      return 2;
    case CurrencyType::FourthCurrency:
      return 3;
    default:
      return 0;
  }
}

// The sheet kinds with their own look tiers: Money, Crypto, ThirdCurrency, FourthCurrency and Gold
// (which every gold sheet kind reads); any other value reads the Money tiers.
inline constexpr int kSheetTierKindCount = 5;
constexpr int SheetTierColumn(CurrencyType kind) {
  switch (kind) {
    case CurrencyType::Gold:
    case CurrencyType::GoldCrypto:
    case CurrencyType::ThirdGold:
    case CurrencyType::FourthGold:
      return 4;
    default:
      return MachineCurrencyColumn(kind);
  }
}

struct MachineData {
  // [currency column][press machine]; every column holds the same number of press machines.
  std::array<std::vector<PressMachineData>, kMachineCurrencyCount> pressMachineDatas;
  BandsManagerUpgradeData bandsManagerUpgradeData;
  // [currency column][press machine], as many as there are press machines.
  std::array<std::vector<PressMachineRewardedBehaviourData>, kMachineCurrencyCount> rewardedBehaviourDatas;
  // [currency column] of the currency turned from: Money, Crypto, ThirdCurrency. Paid in it.
  std::array<float, kMachineCurrencyCount - 1> currencyTurnPrices{};
  // [SheetTierColumn], each sorted at load.
  std::array<CurrenyUpgradeDatas, kSheetTierKindCount> sheetTiers;

  int32_t PressMachineCount() const { return static_cast<int32_t>(pressMachineDatas[0].size()); }
  // The press machine's table in the active currency (index clamped).
  const PressMachineData& PressMachine(CurrencyType active, int32_t pressMachineIndex) const;
  const PrintMachineData& PrintMachine(CurrencyType active, int32_t pressMachineIndex, int32_t lane) const;
  const PressMachineRewardedBehaviourData& RewardedBehaviour(CurrencyType active, int32_t pressMachineIndex) const;
  float PrintMachineEarningSeconds(CurrencyType active, int32_t pressMachineIndex, int32_t lane) const;
  // The price of the turn from the active currency to the next. The last currency has no next:
  // it answers the largest float, which no balance reaches.
  float CurrencyTurnPrice(CurrencyType active) const;
  // The look tiers of a sheet kind (or of the currency a roll carries).
  const CurrenyUpgradeDatas& SheetTiers(CurrencyType kind) const;
};

struct MachineDataResult {
  std::optional<MachineData> data;
  std::string error;  // "<path>: <field>: <reason>", empty on success
};

// Reads "<root>/economy/Machines.json".
MachineDataResult LoadMachineData(const std::string& root);
// Reads one file of that layout.
MachineDataResult LoadMachineDataFile(const std::string& path);

}  // namespace presswork
