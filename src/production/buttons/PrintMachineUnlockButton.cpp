/*
 * Sells one lane's print machine, either for the active currency or through a rewarded advert.
 * SetIndex, SetUnlockData and SetAvailability prepare the lane, and both ways of buying meet in
 * Unlock, which opens the machine. While the button is enabled it also listens for discount
 * changes and keeps its price label in step with them.
 */
#include "src/production/buttons/PrintMachineUnlockButton.h"

#include "engine/core/SceneObject.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PrintMachine.h"
#include "src/production/buttons/MachineButtonPrices.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {

PrintMachineUnlockButton::PrintMachineUnlockButton() : offer_(*this, *this, kRewardedSenderName) {}

PrintMachineUnlockButton::PrintMachineUnlockButton(UpgradeWorldUIButton* buyButton,
                                                   RewardedWorldUIButton* rewardedButton,
                                                   PrintMachineUnlockButton* previous)
    : UnlockButton(buyButton),
      rewardedWorldUIButton(rewardedButton),
      previousUnlockButton(previous),
      offer_(*this, *this, kRewardedSenderName) {
  offer_.SetButtons(buyButton, rewardedButton);
}

MenuUpgradeSystem* PrintMachineUnlockButton::MenuUpgrades() { return Vantor::GetSystem(_menuUpgradeSystem); }

MachineSystem* PrintMachineUnlockButton::Machines() { return Vantor::GetSystem(_machineSystem); }

// The full price stays in unlockAmount and the discount is worked out at each call, so the label,
// the tap and the offer agree. A price of 200 at 10 percent off is 180 in all three.
float PrintMachineUnlockButton::DecreasedPrice() { return SustainableMachinesPrice(unlockAmount, MenuUpgrades()); }

void PrintMachineUnlockButton::SetUnlockData(float price, PrintMachine* machine) {
  unlockAmount = price;
  printMachine = machine;
  Initialize();
}

void PrintMachineUnlockButton::SetIndex(int32_t pressIndex, int32_t printIndex) {
  pressMachineIndex = pressIndex;
  printMachineIndex = printIndex;
}

void PrintMachineUnlockButton::SetAvailability(bool isAvailable, PrintMachine* machine) {
  PrintMachineUnlockButton* previous = previousUnlockButton.Get();
  // A lane without a previous button counts as having an open one before it.
  const bool previousOpen = !previous || previous->IsUnlocked();
  // The machine is stored even when the button gets hidden, as Unlock opens whatever is stored
  // here.
  printMachine = machine;
  // A lane that is already unlocked takes the other branch, so its button is hidden.
  if (previousOpen && isAvailable && !IsUnlocked()) {
    GetSceneObject().SetActive(true);
    if (machine) machine->SetTransparent();
  } else {
    GetSceneObject().SetActive(false);
  }
}

void PrintMachineUnlockButton::Initialize() {
  // Bound before the base class runs: Unlock clears this tap, and binding afterwards would bring
  // it back if the base step had unlocked the lane.
  offer_.BindRewardedClick();
  UnlockButton::Initialize();
}

void PrintMachineUnlockButton::SetPriceText() {
  if (upgradeWorldUIButton) upgradeWorldUIButton->SetPriceText(DecreasedPrice(), 0);
}

void PrintMachineUnlockButton::Onclick() {
  // Read once, so the amount checked is the amount spent. A balance equal to the price is enough.
  const float price = DecreasedPrice();
  if (IsUnlocked() || ActiveBalance() < static_cast<double>(price)) return;
  Unlock();
  SpendActive(price, CurrencySenderType::PrintMachine_Unlock_Spend);
  UnlockMachineEvent::Create(MachineType::Print, pressMachineIndex, printMachineIndex).Send();
}

// Shared by both purchase paths, so it neither spends nor sends UnlockMachineEvent; the callers do
// that.
void PrintMachineUnlockButton::Unlock() {
  UnlockButton::Unlock();
  offer_.ClearRewardedClick();
  // Sent before OpenMachine, so a listener must not count on the machine being open yet.
  PrintMachineUnlockedEvent::Create().Send();
  if (PrintMachine* machine = printMachine.Get()) machine->OpenMachine();
}

float PrintMachineUnlockButton::PurchaseEarningSeconds() {
  MachineSystem* machines = Machines();
  // With 0 seconds the offer sees only the present balance, which cannot exceed a price it fails
  // to cover, so no offer starts.
  return machines ? machines->GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(pressMachineIndex,
                                                                                       printMachineIndex)
                  : 0;
}

void PrintMachineUnlockButton::GrantRewardedPurchase() {
  // The advert ends some time after the tap, and the lane may have been bought meanwhile. A second
  // unlock would send its events twice.
  if (IsUnlocked()) return;
  Unlock();
  UnlockMachineEvent::Create(MachineType::Print, pressMachineIndex, printMachineIndex).Send();
}

void PrintMachineUnlockButton::OnEnable() {
  EventManager::RegisterHandler(this, &PrintMachineUnlockButton::OnSustainableMachinesUpgrade);
  EventManager::RegisterHandler(this, &PrintMachineUnlockButton::OnAllUpgradeValuesZeroed);
  // Hidden, it heard of no discount change: a currency turn prices the lanes again before the
  // menu's levels go back to 0.
  if (UnlockAmount() != kUnsetPrice) SetPriceText();
  offer_.Enable();
}

void PrintMachineUnlockButton::OnDisable() {
  // Each registration in OnEnable needs its counterpart here, or a disabled button would go on
  // hearing the events.
  EventManager::UnregisterHandler(this, &PrintMachineUnlockButton::OnSustainableMachinesUpgrade);
  EventManager::UnregisterHandler(this, &PrintMachineUnlockButton::OnAllUpgradeValuesZeroed);
  offer_.Disable();
}

void PrintMachineUnlockButton::OnSustainableMachinesUpgrade(SustainableMachinesUpgradeEvent&) { SetPriceText(); }

void PrintMachineUnlockButton::OnAllUpgradeValuesZeroed(AllUpgradeValuesZeroedEvent&) { SetPriceText(); }

}  // namespace presswork
