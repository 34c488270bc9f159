/*
 * Moves a print machine through its discounted price table. The saved level is the source:
 * UpgradeLevel writes it, and LoadUpgradeData reads it back, updates the label or closes the
 * button, and sets the machine's level. The same load runs without animation at setup and when the
 * discount changes, and with animation after a purchase.
 */
#include "src/production/buttons/PrintMachineUpgradeButton.h"

#include "engine/core/SceneObject.h"
#include "src/framework/save/Saver.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/buttons/MachineButtonPrices.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {

PrintMachineUpgradeButton::PrintMachineUpgradeButton() : MachineUpgradeButton(kRewardedSenderName, nullptr, nullptr) {}

PrintMachineUpgradeButton::PrintMachineUpgradeButton(UpgradeWorldUIButton* buyButton,
                                                     RewardedWorldUIButton* rewardedButton)
    : MachineUpgradeButton(kRewardedSenderName, buyButton, rewardedButton) {}

MenuUpgradeSystem* PrintMachineUpgradeButton::MenuUpgrades() { return Vantor::GetSystem(_menuUpgradeSystem); }

float PrintMachineUpgradeButton::Cost(int32_t level) {
  if (level < 0 || level >= LevelCount()) return 1;
  // The table keeps the full prices, and the discount is applied at each call, so Upgradable,
  // SpendFor and the offer use the current one.
  return SustainableMachinesPrice(upgradeCosts[static_cast<size_t>(level)], MenuUpgrades());
}

int32_t PrintMachineUpgradeButton::PressMachineIndex() {
  PrintMachine* machine = printMachine.Get();
  // The press machine is reached through the print machine; if either is absent the index is 0.
  const PressMachine* press = machine ? machine->PressMachineOf() : nullptr;
  return press ? press->MachineIndex() : 0;
}

void PrintMachineUpgradeButton::SetUpgradeData(const std::vector<float>& costs, PrintMachine* machine) {
  printMachine = machine;
  BindUpgradeData(costs);
  LoadUpgradeData(false);
}

void PrintMachineUpgradeButton::LoadUpgradeData(bool withAnimation) {
  Saver* saver = GetSaver();
  // Without a Saver the level in memory is kept. An absent key means level 0, with no fallback to
  // a level kept by the machine.
  if (saver) currentUpgradeLevel = CheckedSavedLevel(kLevelKey, saver->GetValue<int32_t>(kLevelKey, 0));
  PrintMachine* machine = printMachine.Get();
  if (ShowNextLevelOrClose()) {
    if (machine) machine->SetLevel(currentUpgradeLevel, withAnimation);
  } else if (machine && LevelCount() > 0) {
    machine->SetLevel(LevelCount() - 1, withAnimation);
  }
}

void PrintMachineUpgradeButton::OnClick() {
  const brimlow::TutorialSystem* tutorial = Tutorial();
  // The tap is dropped only when the money tutorial is unfinished and the print step flag is on.
  // Without a tutorial system it counts, unlike on the press button.
  if (tutorial && !tutorial->GetCompletedMoneyTutorial() && tutorial->ShowPrintMachineTutorial()) return;
  if (Upgradable()) UpgradeLevel(true);
  PrintMachineUpgradeEvent::Create().Send();
}

void PrintMachineUpgradeButton::UpgradeLevel(bool spend) {
  const int32_t level = currentUpgradeLevel + 1;
  // LoadUpgradeData replaces currentUpgradeLevel with the saved value, so the new level must be
  // saved before it runs.
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, level);
  if (spend) SpendFor(level, CurrencySenderType::PrintMachine_Upgrade_Spend);
  // Needed for a button without a Saver, where the load keeps this value.
  currentUpgradeLevel = level;
  LoadUpgradeData(true);
  const PrintMachine* machine = printMachine.Get();
  UpgradeMachineEvent::Create(MachineType::Print, PressMachineIndex(), machine ? machine->ArmIndex() : 0, level).Send();
  ShowBuyButtonIfActive();
}

void PrintMachineUpgradeButton::ClearAllProgress() {
  // The buy button comes back with the upgrade button, whatever the last currency left it as.
  offer_.ShowBuyButton();
  // Deactivating an active button also runs OnDisable, which ends the offer's routine and its
  // listening.
  GetSceneObject().SetActive(false);
  // The level in memory is not touched; it follows at the next load.
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, 0);
}

float PrintMachineUpgradeButton::PurchaseEarningSeconds() {
  MachineSystem* machines = Machines();
  const PrintMachine* machine = printMachine.Get();
  // Both the system and the machine are needed to name the lane; otherwise 0 seconds are reported
  // and no offer starts.
  return machines && machine ? machines->GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(
                                   PressMachineIndex(), machine->ArmIndex())
                             : 0;
}

void PrintMachineUpgradeButton::OnEnable() {
  EventManager::RegisterHandler(this, &PrintMachineUpgradeButton::OnSustainableMachinesUpgrade);
  // The base call has to stay in this override, as it is what starts the offer listening to the
  // balance.
  MachineUpgradeButton::OnEnable();
}

void PrintMachineUpgradeButton::OnDisable() {
  EventManager::UnregisterHandler(this, &PrintMachineUpgradeButton::OnSustainableMachinesUpgrade);
  MachineUpgradeButton::OnDisable();
}

void PrintMachineUpgradeButton::OnSustainableMachinesUpgrade(SustainableMachinesUpgradeEvent&) {
  // A full reload refreshes the label through ShowNextLevelOrClose and gives the machine the level
  // it already has, without animation.
  LoadUpgradeData(false);
}

}  // namespace presswork
