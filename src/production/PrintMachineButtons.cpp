// The print machine's dealings with its unlock and upgrade buttons.

#include "engine/core/SceneObject.h"
#include "src/production/PrintMachine.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"

namespace presswork {

void PrintMachine::SetButtonsData() {
  if (!printMachineData) return;
  // The first lane opens with its press machine and has no unlock button.
  if (links_.unlockButton) links_.unlockButton->SetUnlockData(printMachineData->UnlockPrice(), this);
  if (links_.upgradeButton) links_.upgradeButton->SetUpgradeData(printMachineData->UpgradeCosts, this);
}

void PrintMachine::ShowUpgradeButton(bool shown) {
  if (links_.upgradeButton) links_.upgradeButton->GetSceneObject().SetActive(shown);
}

void PrintMachine::ClearButtonsForNewCurrency() {
  if (PrintMachineUnlockButton* unlock = links_.unlockButton) {
    unlock->ClearUnlockState();
    unlock->GetSceneObject().SetActive(false);
  }
  if (PrintMachineUpgradeButton* upgrade = links_.upgradeButton) {
    upgrade->ClearAllProgress();
    if (armIndex == 0) upgrade->GetSceneObject().SetActive(true);
  }
}

void PrintMachine::SetButtonsLocalX(float x) {
  if (links_.upgradeButton) SetLocalX(links_.upgradeButton->GetTransform(), x);
  if (links_.unlockButton) SetLocalX(links_.unlockButton->GetTransform(), x);
}

}  // namespace presswork
