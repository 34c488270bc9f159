#include "src/production/buttons/PrintMachineUpgradeButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/buttons/MachineButtonPrices.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/tutorial/TutorialSystem.h"

namespace presswork {

PrintMachineUpgradeButton::PrintMachineUpgradeButton() : offer_(*this, *this, kRewardedSenderName) {}

PrintMachineUpgradeButton::PrintMachineUpgradeButton(UpgradeWorldUIButton* buyButton,
                                                     RewardedWorldUIButton* rewardedButton)
    : upgradeWorldUIButton(buyButton),
      rewardedWorldUIButton(rewardedButton),
      offer_(*this, *this, kRewardedSenderName) {
  offer_.SetButtons(buyButton, rewardedButton);
}

Saver* PrintMachineUpgradeButton::GetSaver() {
  if (!saver_) {
    saver_ = GetComponent<Saver>();
    if (!saver_) engine::Log::Error("Print machine upgrade button '" + GetSceneObject().Name() + "' has no Saver");
  }
  return saver_.Get();
}

CurrencySystem* PrintMachineUpgradeButton::Currencies() { return Vantor::GetSystem(_currencySystem); }

MachineSystem* PrintMachineUpgradeButton::Machines() { return Vantor::GetSystem(_machineSystem); }

MenuUpgradeSystem* PrintMachineUpgradeButton::MenuUpgrades() { return Vantor::GetSystem(_menuUpgradeSystem); }

brimlow::TutorialSystem* PrintMachineUpgradeButton::Tutorial() { return Vantor::GetSystem(_tutorialSystem); }

float PrintMachineUpgradeButton::Cost(int32_t level) {
  if (level < 0 || level >= static_cast<int32_t>(upgradeCosts.size())) return 1;
  return SustainableMachinesPrice(upgradeCosts[static_cast<size_t>(level)], MenuUpgrades());
}

int32_t PrintMachineUpgradeButton::PressMachineIndex() {
  PrintMachine* machine = printMachine.Get();
  const PressMachine* press = machine ? machine->PressMachineOf() : nullptr;
  return press ? press->MachineIndex() : 0;
}

void PrintMachineUpgradeButton::SetUpgradeData(const std::vector<float>& costs, PrintMachine* machine) {
  upgradeCosts = costs;
  printMachine = machine;
  if (upgradeWorldUIButton) {
    upgradeWorldUIButton->clickAction = [self = engine::Ref<PrintMachineUpgradeButton>(this)] {
      if (PrintMachineUpgradeButton* b = self.Get()) b->OnClick();
    };
  }
  offer_.BindRewardedClick();
  LoadUpgradeData(false);
}

void PrintMachineUpgradeButton::LoadUpgradeData(bool withAnimation) {
  Saver* saver = GetSaver();
  currentUpgradeLevel = saver ? saver->GetValue<int32_t>(kLevelKey, 0) : currentUpgradeLevel;
  PrintMachine* machine = printMachine.Get();
  const auto count = static_cast<int32_t>(upgradeCosts.size());
  if (currentUpgradeLevel + 1 < count) {
    if (upgradeWorldUIButton) upgradeWorldUIButton->SetPriceText(Cost(currentUpgradeLevel + 1), currentUpgradeLevel + 1);
    if (machine) machine->SetLevel(currentUpgradeLevel, withAnimation);
  } else {
    DeactivateButton();
    if (machine && count > 0) machine->SetLevel(count - 1, withAnimation);
  }
}

void PrintMachineUpgradeButton::DeactivateButton() {
  if (upgradeWorldUIButton) {
    upgradeWorldUIButton->Hide();
    upgradeWorldUIButton->clickAction = nullptr;
  }
  offer_.StopRoutine();
  offer_.ClearRewardedClick();
  GetSceneObject().SetActive(false);
}

bool PrintMachineUpgradeButton::PurchaseClosed() {
  return currentUpgradeLevel + 1 >= static_cast<int32_t>(upgradeCosts.size());
}

bool PrintMachineUpgradeButton::Upgradable() {
  if (PurchaseClosed()) return false;
  CurrencySystem* wallet = Currencies();
  const CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
  return active && active->Currency() >= static_cast<double>(Cost(currentUpgradeLevel + 1));
}

void PrintMachineUpgradeButton::OnClick() {
  const brimlow::TutorialSystem* tutorial = Tutorial();
  if (tutorial && !tutorial->GetCompletedMoneyTutorial() && tutorial->ShowPrintMachineTutorial()) return;
  if (Upgradable()) UpgradeLevel(true);
  PrintMachineUpgradeEvent::Create().Send();
}

void PrintMachineUpgradeButton::UpgradeLevel(bool spend) {
  const int32_t level = currentUpgradeLevel + 1;
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, level);
  if (spend && level < static_cast<int32_t>(upgradeCosts.size())) {
    CurrencySystem* wallet = Currencies();
    CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
    const double cost = static_cast<double>(Cost(level));
    if (active && active->Currency() >= cost) active->AddCurrency(-cost, CurrencySenderType::PrintMachine_Upgrade_Spend);
  }
  currentUpgradeLevel = level;
  LoadUpgradeData(true);
  const PrintMachine* machine = printMachine.Get();
  UpgradeMachineEvent::Create(MachineType::Print, PressMachineIndex(), machine ? machine->ArmIndex() : 0, level).Send();
  if (GetSceneObject().ActiveInHierarchy()) offer_.ShowBuyButton();
}

void PrintMachineUpgradeButton::ClearAllProgress() {
  // The buy button comes back with the upgrade button, whatever the last currency left it as.
  offer_.ShowBuyButton();
  GetSceneObject().SetActive(false);
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, 0);
}

float PrintMachineUpgradeButton::PurchaseEarningSeconds() {
  MachineSystem* machines = Machines();
  const PrintMachine* machine = printMachine.Get();
  return machines && machine ? machines->GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(
                                   PressMachineIndex(), machine->ArmIndex())
                             : 0;
}

void PrintMachineUpgradeButton::OnEnable() {
  EventManager::RegisterHandler(this, &PrintMachineUpgradeButton::OnSustainableMachinesUpgrade);
  offer_.Enable();
}

void PrintMachineUpgradeButton::OnDisable() {
  EventManager::UnregisterHandler(this, &PrintMachineUpgradeButton::OnSustainableMachinesUpgrade);
  offer_.Disable();
}

void PrintMachineUpgradeButton::OnSustainableMachinesUpgrade(SustainableMachinesUpgradeEvent&) {
  LoadUpgradeData(false);
}

}  // namespace presswork
