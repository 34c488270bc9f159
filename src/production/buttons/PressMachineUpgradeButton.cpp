#include "src/production/buttons/PressMachineUpgradeButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/tutorial/TutorialSystem.h"

namespace presswork {

PressMachineUpgradeButton::PressMachineUpgradeButton() : offer_(*this, *this, kRewardedSenderName) {}

PressMachineUpgradeButton::PressMachineUpgradeButton(UpgradeWorldUIButton* buyButton,
                                                     RewardedWorldUIButton* rewardedButton)
    : upgradeWorldUIButton(buyButton),
      rewardedWorldUIButton(rewardedButton),
      offer_(*this, *this, kRewardedSenderName) {
  offer_.SetButtons(buyButton, rewardedButton);
}

Saver* PressMachineUpgradeButton::GetSaver() {
  if (!saver_) {
    saver_ = GetComponent<Saver>();
    if (!saver_) engine::Log::Error("Press machine upgrade button '" + GetSceneObject().Name() + "' has no Saver");
  }
  return saver_.Get();
}

CurrencySystem* PressMachineUpgradeButton::Currencies() { return Vantor::GetSystem(_currencySystem); }

MachineSystem* PressMachineUpgradeButton::Machines() { return Vantor::GetSystem(_machineSystem); }

brimlow::TutorialSystem* PressMachineUpgradeButton::Tutorial() { return Vantor::GetSystem(_tutorialSystem); }

float PressMachineUpgradeButton::Cost(int32_t level) const {
  if (level < 0 || level >= static_cast<int32_t>(upgradeCosts.size())) return 1;
  const float cost = upgradeCosts[static_cast<size_t>(level)];
  return cost <= 0 ? 1 : cost;
}

void PressMachineUpgradeButton::SetUpgradeData(const std::vector<float>& costs, PressMachine* machine) {
  upgradeCosts = costs;
  pressMachine = machine;
  if (upgradeWorldUIButton) {
    upgradeWorldUIButton->clickAction = [self = engine::Ref<PressMachineUpgradeButton>(this)] {
      if (PressMachineUpgradeButton* b = self.Get()) b->OnClick();
    };
  }
  offer_.BindRewardedClick();
  LoadUpgradeData();
}

void PressMachineUpgradeButton::LoadUpgradeData() {
  Saver* saver = GetSaver();
  PressMachine* machine = pressMachine.Get();
  int32_t saved = saver ? saver->GetValue<int32_t>(kLevelKey, -1) : currentUpgradeLevel;
  if (saved == -1) {
    saved = machine ? machine->GetLevelSaveValue() : 0;
    if (saver) saver->SetValue<int32_t>(kLevelKey, saved);
  }
  currentUpgradeLevel = saved;
  const auto count = static_cast<int32_t>(upgradeCosts.size());
  if (currentUpgradeLevel + 1 < count) {
    if (upgradeWorldUIButton) upgradeWorldUIButton->SetPriceText(Cost(currentUpgradeLevel + 1), currentUpgradeLevel + 1);
    if (machine) machine->SetLevel(currentUpgradeLevel);
  } else {
    DeactivateButton();
    if (machine && count > 0) machine->SetLevel(count - 1);
  }
}

void PressMachineUpgradeButton::DeactivateButton() {
  if (upgradeWorldUIButton) {
    upgradeWorldUIButton->Hide();
    upgradeWorldUIButton->clickAction = nullptr;
  }
  offer_.StopRoutine();
  offer_.ClearRewardedClick();
  GetSceneObject().SetActive(false);
}

bool PressMachineUpgradeButton::PurchaseClosed() {
  return currentUpgradeLevel + 1 >= static_cast<int32_t>(upgradeCosts.size());
}

bool PressMachineUpgradeButton::Upgradable() {
  if (PurchaseClosed()) return false;
  CurrencySystem* wallet = Currencies();
  const CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
  return active && active->Currency() >= static_cast<double>(Cost(currentUpgradeLevel + 1));
}

void PressMachineUpgradeButton::OnClick() {
  const brimlow::TutorialSystem* tutorial = Tutorial();
  if (Upgradable() && tutorial && tutorial->GetCompletedMoneyTutorial()) UpgradeLevel(true);
}

void PressMachineUpgradeButton::UpgradeLevel(bool spend) {
  const int32_t level = currentUpgradeLevel + 1;
  currentUpgradeLevel = level;
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(kLevelKey, level);
  if (spend && level < static_cast<int32_t>(upgradeCosts.size())) {
    CurrencySystem* wallet = Currencies();
    CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
    const double cost = static_cast<double>(Cost(level));
    if (active && active->Currency() >= cost) active->AddCurrency(-cost, CurrencySenderType::PressMachine_Upgrade_Spend);
  }
  LoadUpgradeData();
  const PressMachine* machine = pressMachine.Get();
  UpgradeMachineEvent::Create(MachineType::Press, machine ? machine->MachineIndex() : 0, -1, level).Send();
  if (GetSceneObject().ActiveInHierarchy()) offer_.ShowBuyButton();
}

void PressMachineUpgradeButton::ClearUpgradeLevel() {
  GetSceneObject().SetActive(true);
  // The buy button may have been put away at the last level: the new currency starts over.
  offer_.ShowBuyButton();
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

void PressMachineUpgradeButton::OnEnable() { offer_.Enable(); }

void PressMachineUpgradeButton::OnDisable() { offer_.Disable(); }

}  // namespace presswork
