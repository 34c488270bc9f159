/*
 * Moves a press machine through its price table. SetUpgradeData and each purchase end in
 * LoadUpgradeData, which takes the level from the save, shows the next price or closes the button,
 * and passes the level to the machine. Paid taps and rewarded grants share UpgradeLevel and differ
 * only in whether SpendFor runs.
 */
#include "src/production/buttons/PressMachineUpgradeButton.h"

#include "engine/core/SceneObject.h"
#include "src/framework/save/Saver.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {

PressMachineUpgradeButton::PressMachineUpgradeButton() : MachineUpgradeButton(kRewardedSenderName, nullptr, nullptr) {}

PressMachineUpgradeButton::PressMachineUpgradeButton(UpgradeWorldUIButton* buyButton,
                                                     RewardedWorldUIButton* rewardedButton)
    : MachineUpgradeButton(kRewardedSenderName, buyButton, rewardedButton) {}

float PressMachineUpgradeButton::Cost(int32_t level) {
  // The bounds test keeps a request for the level past the last one from reading outside the
  // table. With prices 0, 50 and 120, Cost(0) is 1, Cost(1) is 50 and Cost(3) is 1.
  if (level < 0 || level >= LevelCount()) return 1;
  const float cost = upgradeCosts[static_cast<size_t>(level)];
  return cost <= 0 ? 1 : cost;
}

void PressMachineUpgradeButton::SetUpgradeData(const std::vector<float>& costs, PressMachine* machine) {
  pressMachine = machine;
  BindUpgradeData(costs);
  LoadUpgradeData();
}

void PressMachineUpgradeButton::LoadUpgradeData() {
  Saver* saver = GetSaver();
  PressMachine* machine = pressMachine.Get();
  // Without a Saver the level held in memory carries on. The default of -1 makes an absent key
  // look the same as a cleared one.
  int32_t saved = saver ? saver->GetValue<int32_t>(kLevelKey, -1) : currentUpgradeLevel;
  if (saved == -1) {
    saved = machine ? machine->GetLevelSaveValue() : 0;
    if (saver) saver->SetValue<int32_t>(kLevelKey, saved);
  }
  // The check comes after the fallback, so a level taken from the machine is also held to the
  // table.
  currentUpgradeLevel = CheckedSavedLevel(kLevelKey, saved);
  if (ShowNextLevelOrClose()) {
    if (machine) machine->SetLevel(currentUpgradeLevel);
  } else if (machine && LevelCount() > 0) {
    machine->SetLevel(LevelCount() - 1);
  }
}

void PressMachineUpgradeButton::OnClick() {
  const brimlow::TutorialSystem* tutorial = Tutorial();
  // Without a tutorial system a tap buys nothing.
  if (Upgradable() && tutorial && tutorial->GetCompletedMoneyTutorial()) UpgradeLevel(true);
}

void PressMachineUpgradeButton::UpgradeLevel(bool spend) {
  const int32_t level = currentUpgradeLevel + 1;
  currentUpgradeLevel = level;
  // Must be saved before LoadUpgradeData, which reads the level back from the Saver and would
  // otherwise restore the old one.
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, level);
  if (spend) SpendFor(level, CurrencySenderType::PressMachine_Upgrade_Spend);
  LoadUpgradeData();
  UpgradeMachineEvent::Create(MachineType::Press, PurchasePressMachineIndex(), -1, level).Send();
  ShowBuyButtonIfActive();
}

void PressMachineUpgradeButton::ClearUpgradeLevel() {
  GetSceneObject().SetActive(true);
  // The buy button may have been put away at the last level: the new currency starts over.
  offer_.ShowBuyButton();
  // Only the save is cleared; the level in memory stays until the next LoadUpgradeData.
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, -1);
}

float PressMachineUpgradeButton::PurchaseEarningSeconds() {
  MachineSystem* machines = Machines();
  return machines ? machines->GetPressMachineUpdateEarningSecondsToBeAbleToShowRewardedButton(PurchasePressMachineIndex())
                  : 0;
}

int32_t PressMachineUpgradeButton::PurchasePressMachineIndex() {
  const PressMachine* machine = pressMachine.Get();
  return machine ? machine->MachineIndex() : 0;
}

}  // namespace presswork
