#pragma once
// The records the production line sends: purchases of machines and bands, the reset of the floor
// on a currency turn, and the income offer's multiplier.

#include <cstdint>

#include "src/framework/events/CustomEvent.h"
#include "src/production/MachineType.h"

namespace presswork {

// A machine or band was unlocked. Press: (Press, press index, -1); print: (Print, press index,
// lane); band: (Band, new band count - 1, -1).
struct UnlockMachineEvent : CustomEventOf<UnlockMachineEvent> {
  presswork::MachineType MachineType = presswork::MachineType::Press;
  int32_t machineIndex = 0;
  int32_t armIndex = -1;
  static UnlockMachineEvent Create(presswork::MachineType type, int32_t machineIndex, int32_t armIndex) {
    UnlockMachineEvent e;
    e.MachineType = type;
    e.machineIndex = machineIndex;
    e.armIndex = armIndex;
    return e;
  }
};

// A machine rose one level. Press: (Press, press index, -1, level); print: (Print, press index,
// the print machine's arm index, level).
struct UpgradeMachineEvent : CustomEventOf<UpgradeMachineEvent> {
  presswork::MachineType MachineType = presswork::MachineType::Press;
  int32_t machineIndex = 0;
  int32_t armIndex = -1;
  int32_t upgradeLevel = 0;
  static UpgradeMachineEvent Create(presswork::MachineType type, int32_t machineIndex, int32_t armIndex,
                                    int32_t upgradeLevel) {
    UpgradeMachineEvent e;
    e.MachineType = type;
    e.machineIndex = machineIndex;
    e.armIndex = armIndex;
    e.upgradeLevel = upgradeLevel;
    return e;
  }
};

// A press machine was unlocked; carries the lifetime count of unlocked press machines.
PRESSWORK_EVENT_WITH(UnlockPressMachineEvent, int32_t, OpenMachineCount)

// The floor was reset for a new active currency.
struct MachinesActivenessAndUpgradesChangedEvent : CustomEventOf<MachinesActivenessAndUpgradesChangedEvent> {
  static MachinesActivenessAndUpgradesChangedEvent Create() { return {}; }
};

struct IncomeOfferMultiplierChangeEvent : CustomEventOf<IncomeOfferMultiplierChangeEvent> {
  float incomeOfferMultiplier = 1;
  bool offerEnabled = false;
  static IncomeOfferMultiplierChangeEvent Create(float multiplier, bool enabled) {
    IncomeOfferMultiplierChangeEvent e;
    e.incomeOfferMultiplier = multiplier;
    e.offerEnabled = enabled;
    return e;
  }
};

// A band became enabled (worked from the start, unlocked, or shown again after a load).
struct BandEnabledEvent : CustomEventOf<BandEnabledEvent> {
  static BandEnabledEvent Create() { return {}; }
};

struct PrintMachineUnlockedEvent : CustomEventOf<PrintMachineUnlockedEvent> {
  static PrintMachineUnlockedEvent Create() { return {}; }
};

// A print machine's upgrade button was tapped (sent whether or not the level could be bought).
struct PrintMachineUpgradeEvent : CustomEventOf<PrintMachineUpgradeEvent> {
  static PrintMachineUpgradeEvent Create() { return {}; }
};

struct BandUnlockEvent : CustomEventOf<BandUnlockEvent> {
  static BandUnlockEvent Create() { return {}; }
};

// Once per run: the next currency became affordable, late enough in the session to show it.
struct ActiveCurrencyChangeButtonIsAffordableForSessionEvent
    : CustomEventOf<ActiveCurrencyChangeButtonIsAffordableForSessionEvent> {
  static ActiveCurrencyChangeButtonIsAffordableForSessionEvent Create() { return {}; }
};

}  // namespace presswork
