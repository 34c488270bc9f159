#pragma once
// The records the menu upgrades send; none carries fields. The offline-earning upgrade's record
// lives with the offline earnings it raises.

#include "src/economy/OfflineEarningEvents.h"
#include "src/framework/events/CustomEvent.h"

namespace presswork {

// Every level went back to 0 (a currency turn).
struct AllUpgradeValuesZeroedEvent : CustomEventOf<AllUpgradeValuesZeroedEvent> {
  static AllUpgradeValuesZeroedEvent Create() { return {}; }
};

struct SustainableMachinesUpgradeEvent : CustomEventOf<SustainableMachinesUpgradeEvent> {
  static SustainableMachinesUpgradeEvent Create() { return {}; }
};
struct ArmTweakUpgradeEvent : CustomEventOf<ArmTweakUpgradeEvent> {
  static ArmTweakUpgradeEvent Create() { return {}; }
};
struct BetterMachineOilUpgradeEvent : CustomEventOf<BetterMachineOilUpgradeEvent> {
  static BetterMachineOilUpgradeEvent Create() { return {}; }
};
// Nothing reacts to it.
struct StorageAreaUpgradeEvent : CustomEventOf<StorageAreaUpgradeEvent> {
  static StorageAreaUpgradeEvent Create() { return {}; }
};
struct ExtraWorkerUpgradeEvent : CustomEventOf<ExtraWorkerUpgradeEvent> {
  static ExtraWorkerUpgradeEvent Create() { return {}; }
};
struct NewShoesUpgradeEvent : CustomEventOf<NewShoesUpgradeEvent> {
  static NewShoesUpgradeEvent Create() { return {}; }
};
struct LivingTownWorkerSpeedIncreasedEvent : CustomEventOf<LivingTownWorkerSpeedIncreasedEvent> {
  static LivingTownWorkerSpeedIncreasedEvent Create() { return {}; }
};
struct LivingTownWorkerCountIncreasedEvent : CustomEventOf<LivingTownWorkerCountIncreasedEvent> {
  static LivingTownWorkerCountIncreasedEvent Create() { return {}; }
};
struct LivingTownCheaperMaterialsUpgradeIncreasedEvent
    : CustomEventOf<LivingTownCheaperMaterialsUpgradeIncreasedEvent> {
  static LivingTownCheaperMaterialsUpgradeIncreasedEvent Create() { return {}; }
};

}  // namespace presswork
