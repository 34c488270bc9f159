// The machines manager's dealings with the press machines' unlock buttons.

#include "src/production/MachinesManager.h"
#include "src/production/buttons/PressMachineUnlockButton.h"

namespace presswork {

void MachinesManager::SetUnlockData(PressMachineUnlockButton& button, const MachineUnlockData& record, int32_t index) {
  if (const PressMachineData* data = record.GetPressMachineUpgradeData(ActiveCurrency()))
    button.SetUnlockData(*data, record.pressMachine, index);
}

void MachinesManager::ClearUnlockState(PressMachineUnlockButton& button) { button.ClearUnlockState(); }

}  // namespace presswork
