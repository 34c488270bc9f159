// The press machine's dealings with its upgrade button and its print machines' unlock buttons.

#include "engine/core/SceneObject.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/buttons/PressMachineUpgradeButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"

namespace presswork {

// Needs the table, so SetUpgradeData stores it before calling this; without a table or a button
// nothing happens.
void PressMachine::SetUpgradeButtonData() {
  if (links_.upgradeButton && pressMachineData) links_.upgradeButton->SetUpgradeData(pressMachineData->LevelUpgradeAmounts, this);
}

void PressMachine::ClearUpgradeButtonLevel() {
  if (links_.upgradeButton) links_.upgradeButton->ClearUpgradeLevel();
}

// Print machines without an unlock button are passed over, so the caller can walk every lane.
void PressMachine::OfferPrintMachine(PrintMachine& printMachine) {
  if (PrintMachineUnlockButton* unlock = printMachine.UnlockButton()) unlock->SetAvailability(true, &printMachine);
}

// Tells each unlock button its place as machine and lane. Empty slots are skipped but still
// counted, so the lanes after them keep their numbers.
void PressMachine::SetPrintMachineIndexes() {
  for (size_t lane = 0; lane < links_.printMachines.size(); ++lane)
    if (PrintMachine* print = links_.printMachines[lane])
      if (PrintMachineUnlockButton* unlock = print->UnlockButton()) unlock->SetIndex(machineIndex, static_cast<int32_t>(lane));
}

}  // namespace presswork
