#pragma once
// The global upgrades of the upgrade menu: one saved level per upgrade, shared by that upgrade's
// four tables (one per production currency), the table of the active currency chosen on every
// call, the value at the current level for the machines, workers and town buildings, the
// affordability counts for the menu's tab badges, the purchase rules, and the reset of every
// level when the player turns to the next currency.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "src/economy/CurrencyType.h"
#include "src/framework/systems/BaseSystem.h"
#include "src/progression/MenuUpgradeTables.h"
#include "src/progression/MenuUpgradeType.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class CurrencyData;
class CurrencySystem;
struct TurnActiveCurrencyEvent;

class MenuUpgradeSystem : public BaseSystem<MenuUpgradeSystem> {
 public:
  MenuUpgradeSystem();
  explicit MenuUpgradeSystem(const MenuUpgradeData& data);

  // The type's table for the active currency, chosen on every call; empty for types without a level.
  const MenuUpgradeButtonData& UpgradeData(MenuUpgradeType type);
  const MenuUpgradeButtonData& OfflineEarning_UpgradeData() { return UpgradeData(MenuUpgradeType::OfflineEarning); }
  const MenuUpgradeButtonData& QualityPaper_UpgradeData() { return UpgradeData(MenuUpgradeType::QualityPaper); }
  const MenuUpgradeButtonData& SustainableMachines_UpgradeData() {
    return UpgradeData(MenuUpgradeType::SustainableMachines);
  }
  const MenuUpgradeButtonData& ArmTweak_UpgradeData() { return UpgradeData(MenuUpgradeType::ArmTweak); }
  const MenuUpgradeButtonData& BetterMachineOil_UpgradeData() { return UpgradeData(MenuUpgradeType::BetterMachineOil); }
  const MenuUpgradeButtonData& SmartBoxes_UpgradeData() { return UpgradeData(MenuUpgradeType::SmartBoxes); }
  const MenuUpgradeButtonData& ExtraWorker_UpgradeData() { return UpgradeData(MenuUpgradeType::ExtraWorker); }
  const MenuUpgradeButtonData& JackedWorkers_UpgradeData() { return UpgradeData(MenuUpgradeType::JackedWorkers); }
  const MenuUpgradeButtonData& BuildTutorial_UpgradeData() { return UpgradeData(MenuUpgradeType::BuildTutorial); }
  const MenuUpgradeButtonData& NewShoes_UpgradeData() { return UpgradeData(MenuUpgradeType::NewShoes); }
  const MenuUpgradeButtonData& LivingTownWorkerSpeed_UpgradeData() {
    return UpgradeData(MenuUpgradeType::LivingTownWorkerSpeed);
  }
  const MenuUpgradeButtonData& LivingTownWorkerCount_UpgradeData() {
    return UpgradeData(MenuUpgradeType::LivingTownWorkerCount);
  }
  const MenuUpgradeButtonData& LivingTownIncomeMultiplier_UpgradeData() {
    return UpgradeData(MenuUpgradeType::LivingTownIncomeMultiplier);
  }
  const MenuUpgradeButtonData& LivingTownCheaperMaterials_UpgradeData() {
    return UpgradeData(MenuUpgradeType::LivingTownCheaperMaterials);
  }

  // The stored level, rewritten to 0 first when it is not below the current table's length.
  // -1 for Blank, StorageArea and unknown values.
  int32_t GetMenuUpgradeIndex(MenuUpgradeType type);
  // Adds 1 without a bound check (callers check the maximum first); ignores types without a level.
  void IncreaseMenuUpgradeIndex(MenuUpgradeType type);
  // The stored level as saved, without the clamp; -1 for types without a level.
  int32_t StoredLevel(MenuUpgradeType type) const;

  // Values at the current level (after the clamp).
  float ArmTweak_IncreaseValue() { return Value(MenuUpgradeType::ArmTweak); }
  float SustainableMachines_DecreaseValue() { return Value(MenuUpgradeType::SustainableMachines); }
  float BetterMachineOil_Value() { return Value(MenuUpgradeType::BetterMachineOil); }
  float SmartBoxesTime_Value() { return Value(MenuUpgradeType::SmartBoxes); }
  int32_t Worker_Value() { return static_cast<int32_t>(Value(MenuUpgradeType::ExtraWorker)); }
  int32_t WorkerCarryingCapacity_Value() { return static_cast<int32_t>(Value(MenuUpgradeType::JackedWorkers)); }
  float WorkerBuildingTime_Value() { return Value(MenuUpgradeType::BuildTutorial); }
  float WorkerSpeed_Value() { return Value(MenuUpgradeType::NewShoes); }
  float LivingTownWorkerSpeed_Value() { return Value(MenuUpgradeType::LivingTownWorkerSpeed); }
  float LivingTownWorkerCount_Value() { return Value(MenuUpgradeType::LivingTownWorkerCount); }
  float LivingTownIncomeMultiplier_Value() { return Value(MenuUpgradeType::LivingTownIncomeMultiplier); }
  float LivingTownCheaperMaterials_Value() { return Value(MenuUpgradeType::LivingTownCheaperMaterials); }
  // EarnUpgradeValues at the current level of any type with a level; 0 for the others.
  float Value(MenuUpgradeType type);

  // Affordability: the next level exists and its price is at most balance.
  static bool Enable_Upgrade(int32_t level, const MenuUpgradeButtonData& table, double balance);
  // Money-tab upgrades affordable with the active currency's balance (stored levels, no clamp).
  int32_t GetActiveCurrencyUpgradeCount();
  // Gold-tab upgrades of the current meta layer affordable with the gold balance.
  int32_t GetGoldUpgradeCount();
  // Whether the menu lists the type now: the money tab's upgrades, and the gold tab's of the
  // current meta layer.
  static bool IsListed(MenuUpgradeType type);

  // Purchase rules for the menu.
  bool IsAtMaximum(MenuUpgradeType type);
  // The price of the next level; 0 at the maximum and for types without a level.
  float NextPrice(MenuUpgradeType type);
  // The currency a type is paid in: the active one for the money tab, gold for the rest.
  CurrencyData* PaymentCurrency(MenuUpgradeType type);
  static CurrencySenderType PaymentReason(MenuUpgradeType type);
  // A paid purchase: takes the price from the tab's currency with the type's reason, raises the
  // level and performs the type's action. Refused (false, nothing changes) for types without a
  // level, at the maximum, without a wallet, and when the balance is below the price.
  bool BuyUpgrade(MenuUpgradeType type);
  // A purchase granted by a rewarded advert: raises the level and performs the action without
  // taking currency. False at the maximum and for types without a level.
  bool GrantUpgrade(MenuUpgradeType type);
  // What follows a raised level: the type's event, log line or band value.
  void PerformUpgradeAction(MenuUpgradeType type);

  // Every level becomes 0; then AllUpgradeValuesZeroedEvent goes out, and the offline-earning
  // value of level 0 of the active currency's table.
  void ZeroAllUpgrades();

  // The quality-paper upgrade sets the value of each newly spawned sheet: the band system
  // connects here to take the value as its spawn value and tell its rolls.
  engine::Signal<float> OnMoneySpawnValueUpgraded;

  const MenuUpgradeData& Data() const { return *data_; }

  void Initialize() override;
  void DeInitialize() override;
  // Tells the offline earning system the value of the saved level.
  void Start() override;
  void VisitSavedFields(SavedFieldVisitor& v) override;

 private:
  void CheckStoredLevels();
  // UpgradeMaxOfflineEarningEvent with the offline-earning value at the current level.
  void SendOfflineEarningValue();
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  CurrencySystem* Currencies();
  CurrencyType ActiveCurrency();
  int32_t CountAffordable(const MenuUpgradeType* types, size_t count, const CurrencyData* currency);

  std::shared_ptr<const MenuUpgradeData> data_;  // authored
  bool authored_ = false;                         // false: the empty stand-in tables
  std::array<int32_t, kLeveledMenuUpgradeCount> levels_{};
  engine::Ref<CurrencySystem> _currencySystem;
};

// Adds the menu upgrades to the start-up scene's systems object.
MenuUpgradeSystem& AddMenuUpgradeSystem(engine::SceneObject& systems, const MenuUpgradeData& data);

// Every leveled upgrade's stored level, for the automation state.
struct MenuUpgradeLevel {
  std::string name;  // the type's name ("ArmTweak")
  int32_t level = 0;
  int32_t maximum = 0;  // the last level of the active currency's table
};
std::vector<MenuUpgradeLevel> MenuUpgradeLevels(MenuUpgradeSystem& system);

}  // namespace presswork
