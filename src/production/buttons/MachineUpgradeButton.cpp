/*
 * Turns a table of level prices into a working button for the derived machine buttons. A derived
 * class hands the table to BindUpgradeData, then loads its level through CheckedSavedLevel and
 * ShowNextLevelOrClose, which either prices the next level or takes the button out of play. A tap
 * runs through clickAction to the derived OnClick, which asks Upgradable and pays through
 * SpendFor. Enabling and disabling are passed on to the rewarded offer.
 */
#include "src/production/buttons/MachineUpgradeButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SavedValueChecks.h"
#include "src/framework/save/Saver.h"
#include "src/production/MachineSystem.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {

// The offer gets this object twice, as the component that runs its routine and as the purchase it
// asks for prices. It only stores the references here, so no virtual call reaches the unfinished
// object.
MachineUpgradeButton::MachineUpgradeButton(const char* rewardedSenderName, UpgradeWorldUIButton* buyButton,
                                           RewardedWorldUIButton* rewardedButton)
    : upgradeWorldUIButton(buyButton), rewardedWorldUIButton(rewardedButton), offer_(*this, *this, rewardedSenderName) {
  if (buyButton || rewardedButton) offer_.SetButtons(buyButton, rewardedButton);
}

Saver* MachineUpgradeButton::GetSaver() {
  // A found Saver is cached; a missing one is searched for, and logged, again at each call.
  if (!saver_) {
    saver_ = GetComponent<Saver>();
    if (!saver_) engine::Log::Error("Machine upgrade button '" + GetSceneObject().Name() + "' has no Saver");
  }
  return saver_.Get();
}

CurrencySystem* MachineUpgradeButton::Currencies() { return Vantor::GetSystem(_currencySystem); }

MachineSystem* MachineUpgradeButton::Machines() { return Vantor::GetSystem(_machineSystem); }

brimlow::TutorialSystem* MachineUpgradeButton::Tutorial() { return Vantor::GetSystem(_tutorialSystem); }

void MachineUpgradeButton::BindUpgradeData(const std::vector<float>& costs) {
  // The table has to be in place before a level is loaded: the level check, the prices and the
  // closing test all depend on its size.
  upgradeCosts = costs;
  if (upgradeWorldUIButton) {
    upgradeWorldUIButton->clickAction = [self = engine::Ref<MachineUpgradeButton>(this)] {
      if (MachineUpgradeButton* b = self.Get()) b->OnClick();
    };
  }
  offer_.BindRewardedClick();
}

bool MachineUpgradeButton::ShowNextLevelOrClose() {
  // With four prices the levels run from 0 to 3: at level 2 the price of level 3 is shown, at
  // level 3 the button closes.
  if (currentUpgradeLevel + 1 < LevelCount()) {
    if (upgradeWorldUIButton) upgradeWorldUIButton->SetPriceText(Cost(currentUpgradeLevel + 1), currentUpgradeLevel + 1);
    return true;
  }
  DeactivateButton();
  return false;
}

void MachineUpgradeButton::DeactivateButton() {
  if (upgradeWorldUIButton) {
    upgradeWorldUIButton->Hide();
    upgradeWorldUIButton->clickAction = nullptr;
  }
  // A routine left running could still swap the two buttons after the close.
  offer_.StopRoutine();
  offer_.ClearRewardedClick();
  GetSceneObject().SetActive(false);
}

// An empty table counts as closed too, since 0 + 1 >= 0.
bool MachineUpgradeButton::PurchaseClosed() { return currentUpgradeLevel + 1 >= LevelCount(); }

bool MachineUpgradeButton::Upgradable() {
  if (PurchaseClosed()) return false;
  CurrencySystem* wallet = Currencies();
  const CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
  return active && active->Currency() >= static_cast<double>(Cost(currentUpgradeLevel + 1));
}

// The level is passed in because callers differ in when they raise currentUpgradeLevel: the press
// button does so before paying, the print button after.
void MachineUpgradeButton::SpendFor(int32_t level, CurrencySenderType sender) {
  if (level >= LevelCount()) return;
  CurrencySystem* wallet = Currencies();
  CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
  const double cost = static_cast<double>(Cost(level));
  if (active && active->Currency() >= cost) active->AddCurrency(-cost, sender);
}

int32_t MachineUpgradeButton::CheckedSavedLevel(const char* key, int32_t saved) {
  Saver* saver = GetSaver();
  const std::string fullKey = saver ? saver->GetFullSaveKey(key) : std::string(key);
  // The qualifier picks the free function, which this member's name would otherwise hide.
  const int32_t level = presswork::CheckedSavedLevel(fullKey, saved, LevelCount());
  if (level != saved && saver) saver->SetValue<int32_t>(key, level);
  return level;
}

void MachineUpgradeButton::ShowBuyButtonIfActive() {
  // The reload after a purchase may have closed the button at its last level, and then nothing may
  // be shown again.
  if (GetSceneObject().ActiveInHierarchy()) offer_.ShowBuyButton();
}

void MachineUpgradeButton::OnEnable() { offer_.Enable(); }

void MachineUpgradeButton::OnDisable() { offer_.Disable(); }

}  // namespace presswork
