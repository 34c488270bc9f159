#pragma once
// The global upgrades bought from the upgrade menu. The values are stored in authored data and
// compared across the game, so they never change.

#include <array>
#include <cstdint>
#include <string_view>

namespace presswork {

enum class MenuUpgradeType : int32_t {
  Blank = 0,
  OfflineEarning = 1,
  QualityPaper = 2,
  SustainableMachines = 3,
  ArmTweak = 4,
  BetterMachineOil = 5,
  SmartBoxes = 6,
  StorageArea = 7,  // offered nowhere: keeps no level and has no tables
  ExtraWorker = 8,
  JackedWorkers = 9,
  BuildTutorial = 10,
  NewShoes = 11,
  LivingTownWorkerSpeed = 12,
  LivingTownWorkerCount = 13,
  LivingTownIncomeMultiplier = 14,
  LivingTownCheaperMaterials = 15,
};

// The upgrades that keep a level, in the order of their levels and tables.
inline constexpr int32_t kLeveledMenuUpgradeCount = 14;
inline constexpr std::array<MenuUpgradeType, kLeveledMenuUpgradeCount> kLeveledMenuUpgrades = {
    MenuUpgradeType::OfflineEarning,        MenuUpgradeType::QualityPaper,
    MenuUpgradeType::SustainableMachines,   MenuUpgradeType::ArmTweak,
    MenuUpgradeType::BetterMachineOil,      MenuUpgradeType::SmartBoxes,
    MenuUpgradeType::ExtraWorker,           MenuUpgradeType::JackedWorkers,
    MenuUpgradeType::BuildTutorial,         MenuUpgradeType::NewShoes,
    MenuUpgradeType::LivingTownWorkerSpeed, MenuUpgradeType::LivingTownWorkerCount,
    MenuUpgradeType::LivingTownIncomeMultiplier, MenuUpgradeType::LivingTownCheaperMaterials,
};

// The position of a type among kLeveledMenuUpgrades; -1 for Blank, StorageArea and unknown values.
constexpr int32_t MenuUpgradeSlot(MenuUpgradeType type) {
  const auto v = static_cast<int32_t>(type);
  if (v < 1 || v > 15 || type == MenuUpgradeType::StorageArea) return -1;
  return v < 7 ? v - 1 : v - 2;
}

// Money-tab upgrades are paid in the active currency; the others in gold.
constexpr bool IsMoneyTabUpgrade(MenuUpgradeType type) {
  const auto v = static_cast<int32_t>(type);
  return v >= 1 && v <= 5;
}

// The enumerator's name ("ArmTweak"); "Unknown" outside the enumeration.
std::string_view MenuUpgradeTypeName(MenuUpgradeType type);

}  // namespace presswork
