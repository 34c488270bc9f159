/*
 * Sells a band: a price set from outside is shown on the buy buttons, a tap checks the balance,
 * and unlocking raises the band count and sends events. SetUnlockData stores the price before
 * Initialize, which shows it, wires the taps and applies the present lock state. A purchase and an
 * already unlocked button both run through Unlock.
 */
#include "src/production/buttons/BandUnlockButton.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineEvents.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {

// The base is initialised before the members, so front() is read before the vector is moved away.
BandUnlockButton::BandUnlockButton(std::vector<UpgradeWorldUIButton*> buyButtons, int32_t count,
                                   engine::SceneObject* toHide, engine::SceneObject* objectToUnlock)
    : UnlockButton(buyButtons.empty() ? nullptr : buyButtons.front(), kUnsetPrice, objectToUnlock),
      hideObject(toHide),
      saveCount(count),
      upgradeWorldUIButtons(std::move(buyButtons)) {}

BandSystem* BandUnlockButton::Bands() { return Vantor::GetSystem(_bandSystem); }

brimlow::TutorialSystem* BandUnlockButton::Tutorial() { return Vantor::GetSystem(_tutorialSystem); }

void BandUnlockButton::SetUnlockData(float price) {
  unlockAmount = price;
  Initialize();
}

void BandUnlockButton::Initialize() {
  SetPriceText();
  for (UpgradeWorldUIButton* button : upgradeWorldUIButtons) {
    button->clickAction = [self = engine::Ref<BandUnlockButton>(this)] {
      if (BandUnlockButton* b = self.Get()) b->Onclick();
    };
  }
  if (IsUnlocked()) {
    Unlock();
  } else if (engine::SceneObject* target = unlockObject.Get()) {
    target->SetActive(false);
  }
}

void BandUnlockButton::SetPriceText() {
  for (UpgradeWorldUIButton* button : upgradeWorldUIButtons) button->SetPriceText(unlockAmount, 0);
}

void BandUnlockButton::Onclick() {
  if (IsUnlocked()) return;
  const brimlow::TutorialSystem* tutorial = Tutorial();
  if (tutorial && !tutorial->GetCompletedMoneyTutorial() && !tutorial->ShowPrintMachineTutorial()) return;
  // A balance equal to the price is enough.
  if (ActiveBalance() < static_cast<double>(unlockAmount)) return;
  Unlock();
  SpendActive(unlockAmount, CurrencySenderType::Band_Unlock_Spend);
}

void BandUnlockButton::Unlock() {
  // The count only rises here: with saveCount 3 and a count of 2 it becomes 3 and the event
  // carries index 2. Replaying the unlock finds 3 already there and skips that event, while
  // BandUnlockEvent below is still sent.
  if (BandSystem* bands = Bands(); bands && bands->MoneyRollCount < saveCount) {
    bands->MoneyRollCount = saveCount;
    UnlockMachineEvent::Create(MachineType::Band, saveCount - 1, -1).Send();
  }
  if (engine::SceneObject* hidden = hideObject.Get()) hidden->SetActive(false);
  UnlockButton::Unlock();
  BandUnlockEvent::Create().Send();
}

// The band system's count is left alone here.
void BandUnlockButton::ClearUnlockState() {
  UnlockButton::ClearUnlockState();
  if (engine::SceneObject* hidden = hideObject.Get()) hidden->SetActive(true);
  SetPriceText();
}

}  // namespace presswork
