/*
 * Keeps step flags that are saved by key and set here from two sides: a check of the floor on
 * enable, and purchase events while no guiding hand is registered. The event handlers live from
 * Initialize to DeInitialize, while the floor check runs on each enable. Both only turn flags to
 * true, so repeating them changes nothing.
 */
#include "src/progression/TutorialSystem.h"

#include "src/framework/events/EventManager.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"

namespace presswork::brimlow {

void TutorialSystem::VisitSavedFields(SavedFieldVisitor& v) {
  // Each flag is stored under its literal key, so changing a key cuts it off from values already
  // saved. The guidingHands count is left out because it describes hands present now.
  v.Field("Vantor.TutorialSystemSaveKey.ShowPressMachineTutorialKey", showPressMachineTutorial);
  v.Field("Vantor.TutorialSystemSaveKey.ShowPrintMachineTutorialKey", showPrintMachineTutorial);
  v.Field("Vantor.TutorialSystemSaveKey.ShowBandTutorialKey", showBandTutorial);
  v.Field("Vantor.TutorialSystemSaveKey.ShowWarehouseTutorialKey", showWarehouseTutorial);
  v.Field("Vantor.TutorialSystemSaveKey.ShowBuildTutorialKey", showBuildTutorial);
  v.Field("Vantor.TutorialSystemSaveKey.StartGoldTutorialKey", startGoldTutorial);
  v.Field("Vantor.TutorialSystemSaveKey.EarningBuildingShow", _earningBuildingShowed);
}

MachineSystem* TutorialSystem::Machines() { return Vantor::GetSystem(_machineSystem); }

BandSystem* TutorialSystem::Bands() { return Vantor::GetSystem(_bandSystem); }

void TutorialSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler(this, &TutorialSystem::OnUnlockMachine);
  EventManager::RegisterHandler(this, &TutorialSystem::OnPrintMachineUpgrade);
  EventManager::RegisterHandler(this, &TutorialSystem::OnBandUnlock);
}

void TutorialSystem::DeInitialize() {
  EventManager::UnregisterHandler(this, &TutorialSystem::OnUnlockMachine);
  EventManager::UnregisterHandler(this, &TutorialSystem::OnPrintMachineUpgrade);
  EventManager::UnregisterHandler(this, &TutorialSystem::OnBandUnlock);
  BaseSystem::DeInitialize();
}

void TutorialSystem::OnEnable() {
  const MachineSystem* machines = Machines();
  const BandSystem* bands = Bands();
  if (!machines || !bands) return;
  // One press machine, one print machine and one band complete nothing here; a second band
  // completes all three steps at once.
  if (machines->OpenedPressMachineCount() > 0 && machines->OpenedPrintMachineCount() > 0 && bands->MoneyRollCount > 1) {
    CompletedPressMachineTutorial();
    CompletedPrintMachineTutorial();
    CompletedBandTutorial();
  }
}

void TutorialSystem::OnUnlockMachine(UnlockMachineEvent& e) {
  // Unlocking another machine type completes nothing; the print step waits for a print machine
  // upgrade instead.
  if (!IsGuidedByHand() && e.MachineType == MachineType::Press) CompletedPressMachineTutorial();
}

void TutorialSystem::OnPrintMachineUpgrade(PrintMachineUpgradeEvent&) {
  if (!IsGuidedByHand()) CompletedPrintMachineTutorial();
}

void TutorialSystem::OnBandUnlock(BandUnlockEvent&) {
  if (!IsGuidedByHand()) CompletedBandTutorial();
}

}  // namespace presswork::brimlow
