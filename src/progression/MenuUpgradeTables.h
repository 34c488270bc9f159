#pragma once
// The authored tables of the menu upgrades, read from data/economy/MenuUpgrades.json and checked
// once at start: four per leveled upgrade, one per production currency. A bad file is reported
// with its path, the field and the reason.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "src/economy/CurrencyType.h"
#include "src/progression/MenuUpgradeType.h"

namespace presswork {

// One upgrade in one currency. Entry L of EarnUpgradeValues is the value at level L (entry 0
// before any purchase); entry L of BuyButtonUpgradePriceValues is the price of going from level
// L-1 to L (entry 0 is never charged). Both hold the same number of entries, N; levels run from
// 0 to N-1.
struct MenuUpgradeButtonData {
  std::vector<float> EarnUpgradeValues;
  std::vector<float> BuyButtonUpgradePriceValues;
};

// The table column of each production currency: Money, Crypto, ThirdCurrency, and every other
// value (in practice FourthCurrency).
inline constexpr int kMenuUpgradeCurrencyCount = 4;
constexpr int MenuUpgradeCurrencyColumn(CurrencyType active) {
  switch (active) {
    case CurrencyType::Money: return 0;
    case CurrencyType::Crypto: return 1;
    case CurrencyType::ThirdCurrency: return 2;
    default: return 3;
  }
}

struct MenuUpgradeData {
  // [slot of the type, see MenuUpgradeSlot][currency column]
  std::array<std::array<MenuUpgradeButtonData, kMenuUpgradeCurrencyCount>, kLeveledMenuUpgradeCount> tables;

  // An empty table for types without a level (Blank, StorageArea, unknown values).
  const MenuUpgradeButtonData& Table(MenuUpgradeType type, CurrencyType active) const {
    static const MenuUpgradeButtonData kNone;
    const int32_t slot = MenuUpgradeSlot(type);
    if (slot < 0) return kNone;
    return tables[static_cast<size_t>(slot)][static_cast<size_t>(MenuUpgradeCurrencyColumn(active))];
  }
};

// The authored name of a table ("offlineEarning_UpgradeData_Crypto",
// "_livingTownWorkerSpeed_UpgradeData_SecondCurrency").
std::string MenuUpgradeTableName(int slot, int column);

struct MenuUpgradeDataResult {
  std::optional<MenuUpgradeData> data;
  std::string error;  // "<path>: <field>: <reason>", empty on success
};

// Reads "<root>/economy/MenuUpgrades.json".
MenuUpgradeDataResult LoadMenuUpgradeData(const std::string& root);
// Reads one file of that layout.
MenuUpgradeDataResult LoadMenuUpgradeDataFile(const std::string& path);

}  // namespace presswork
