/*
 * Carries a one-time purchase from the tap to the saved unlock and back again at the next start.
 * Initialize binds the buy button and replays Unlock when the save says so, and Onclick checks the
 * balance before it reaches the same Unlock. Both paths share one cached flag, which is filled
 * from the Saver on first use and written through on each change.
 */
#include "src/production/buttons/UnlockButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/framework/systems/Vantor.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"

namespace presswork {

UnlockButton::UnlockButton(UpgradeWorldUIButton* buyButton, float amount, engine::SceneObject* objectToUnlock)
    : upgradeWorldUIButton(buyButton), unlockAmount(amount), unlockObject(objectToUnlock) {}

CurrencySystem* UnlockButton::Currencies() { return Vantor::GetSystem(_currencySystem); }

CurrencyData* UnlockButton::ActiveCurrency() {
  CurrencySystem* wallet = Currencies();
  return wallet ? wallet->ActiveCurrencyData() : nullptr;
}

double UnlockButton::ActiveBalance() {
  const CurrencyData* currency = ActiveCurrency();
  return currency ? currency->Currency() : 0;
}

bool UnlockButton::SpendActive(float amount, CurrencySenderType sender) {
  CurrencyData* currency = ActiveCurrency();
  // Nothing is taken unless the whole amount is covered, so this call cannot push the balance
  // below zero.
  if (!currency || currency->Currency() < static_cast<double>(amount)) return false;
  currency->AddCurrency(-static_cast<double>(amount), sender);
  return true;
}

Saver* UnlockButton::GetSaver() {
  // The lookup repeats until a Saver is found, while the error is logged just once per button.
  if (!saver_) saver_ = GetComponent<Saver>();
  if (!saver_ && !saverMissingReported_) {
    saverMissingReported_ = true;
    engine::Log::Error("Unlock button '" + GetSceneObject().Name() + "' has no Saver; its unlock state is not kept");
  }
  return saver_.Get();
}

bool UnlockButton::IsUnlocked() {
  // An empty optional means the save was not read yet. Without a Saver, false is cached and the
  // button counts as locked.
  if (!unlocked) {
    Saver* saver = GetSaver();
    unlocked = saver ? saver->GetValue<bool>(kUnlockedKey, false) : false;
  }
  return *unlocked;
}

void UnlockButton::SetIsUnlocked(bool value) {
  unlocked = value;
  if (Saver* saver = GetSaver()) saver->SetValue<bool>(kUnlockedKey, value);
}

std::string UnlockButton::GetUnlockedSaveKey() {
  Saver* saver = GetSaver();
  return saver ? saver->GetFullSaveKey(kUnlockedKey) : std::string();
}

void UnlockButton::Initialize() {
  SetPriceText();
  if (upgradeWorldUIButton) {
    upgradeWorldUIButton->clickAction = [self = engine::Ref<UnlockButton>(this)] {
      // The action holds a Ref, so a tap that arrives after this button is destroyed does nothing.
      if (UnlockButton* b = self.Get()) b->Onclick();
    };
  }
  if (IsUnlocked()) {
    // The call is virtual, so a derived button's own unlock steps run on restoring too.
    Unlock();
  } else if (engine::SceneObject* target = unlockObject.Get()) {
    target->SetActive(false);
  }
}

void UnlockButton::Onclick() {
  if (IsUnlocked() || ActiveBalance() < static_cast<double>(unlockAmount)) return;
  Unlock();
  // The result is not used; the balance test above is what guards the price.
  SpendActive(unlockAmount, CurrencySenderType::None);
}

void UnlockButton::Unlock() {
  SetIsUnlocked(true);
  GetSceneObject().SetActive(false);
  if (engine::SceneObject* target = unlockObject.Get()) target->SetActive(true);
}

void UnlockButton::SetPriceText() {
  if (upgradeWorldUIButton) upgradeWorldUIButton->SetPriceText(unlockAmount, 0);
}

// Only the flag changes; the button's object and the unlocked object keep their current
// visibility.
void UnlockButton::ClearUnlockState() { SetIsUnlocked(false); }

}  // namespace presswork
