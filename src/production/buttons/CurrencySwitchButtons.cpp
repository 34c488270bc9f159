/*
 * Turns the active currency into the next one for a price, and announces once when such a button
 * first becomes affordable. The shared part listens to a wallet currency until that announcement
 * is sent or the button is disabled. The two button kinds differ in timing: one unlocks, pays and
 * turns at once, while the other pays and turns at once but unlocks after a delay.
 */
#include "src/production/buttons/CurrencySwitchButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/MachineEvents.h"

namespace presswork {

// ---------------------------------------------------------------- shared

void CurrencySwitchButton::Start() { Initialize(); }

void CurrencySwitchButton::OnEnable() {
  // Listens only while the announcement is still due; a listened_ already set prevents a second
  // connection.
  if (!_sendAffordableEvent || listened_) return;
  CurrencySystem* wallet = Currencies();
  listened_ = wallet ? wallet->GetCurrency(ListenedCurrency()) : nullptr;
  if (listened_)
    token_ = listened_->OnVisibleCurrencyUpdate.Connect([this](double, bool) { OnListenedCurrencyChange(); });
}

void CurrencySwitchButton::OnDisable() { StopListening(); }

void CurrencySwitchButton::StopListening() {
  // The currency belongs to the wallet; a wallet already gone took its listeners with it.
  if (listened_ && WalletAlive()) listened_->OnVisibleCurrencyUpdate.Disconnect(token_);
  listened_ = nullptr;
  token_ = 0;
}

void CurrencySwitchButton::OnListenedCurrencyChange() {
  if (!_sendAffordableEvent) return;
  CurrencySystem* wallet = Currencies();
  const CurrencyData* money = wallet ? wallet->GetMoneyCurrency() : nullptr;
  // The balance tested is always Money, whichever currency the button listens to. A balance equal
  // to the price is enough.
  if (!money || money->Currency() < static_cast<double>(unlockAmount)) return;
  // Too early in the session, the listener stays connected, so a later balance change tries again.
  if (engine::Time::GameTime() <= kAffordableEventAfterSeconds) return;
  // The flag and the connection are cleared before sending, so a handler that changes the balance
  // cannot set off a second announcement.
  _sendAffordableEvent = false;
  StopListening();
  ActiveCurrencyChangeButtonIsAffordableForSessionEvent::Create().Send();
}

// ---------------------------------------------------------------- Money -> Crypto

void TurnCurrencyToCryptoButton::Onclick() {
  if (IsUnlocked() || ActiveBalance() < static_cast<double>(unlockAmount)) return;
  Unlock();
  // Spending comes before the turn because it draws on the active currency, which TurnToCrypto
  // replaces.
  SpendActive(unlockAmount, CurrencySenderType::Turn_Currency_To_Crypto);
  if (CurrencySystem* wallet = Currencies()) wallet->TurnToCrypto();
}

// ---------------------------------------------------------------- the next currency

bool ChangeActiveCurrencyButton::UnlockPending() {
  // The handle alone is not enough, since it stays set after the routine ends; the engine is asked
  // whether it still runs.
  return !unlockRoutine_.IsNull() && engine::Engine::Exists() &&
         engine::Engine::Get().Routines().IsRunning(unlockRoutine_);
}

void ChangeActiveCurrencyButton::OnDisable() {
  if (UnlockPending()) StopRoutine(unlockRoutine_);
  unlockRoutine_ = {};
  CurrencySwitchButton::OnDisable();
}

// The button counts as locked during this wait, so Onclick also tests UnlockPending; otherwise a
// second tap could pay again.
engine::Routine ChangeActiveCurrencyButton::DelayedUnlock() {
  co_await engine::WaitForSeconds(kUnlockDelaySeconds);
  Unlock();
}

void ChangeActiveCurrencyButton::Onclick() {
  if (IsUnlocked() || UnlockPending()) return;
  CurrencySystem* wallet = Currencies();
  if (!wallet) return;
  // Stays null for a target that is neither an activable currency nor Population, and the tap is
  // then ignored.
  CurrencyData* payFrom = nullptr;
  if (CurrencyData::IsActivableCUrrency(_currencyType))
    payFrom = wallet->ActiveCurrencyData();
  else if (_currencyType == CurrencyType::Population)
    payFrom = wallet->GetPopulationCurrency();
  if (!payFrom || payFrom->Currency() < static_cast<double>(unlockAmount)) return;

  unlockRoutine_ = StartRoutine(DelayedUnlock());
  const double price = static_cast<double>(unlockAmount);
  // The step follows the currency active now, not the button's own _currencyType. Each case takes
  // the price as a negative amount from the source chosen above, then turns the wallet: with 500
  // held and a price of 500, 0 is left.
  switch (wallet->ActiveCurrencyType()) {
    case CurrencyType::Money:
      payFrom->AddCurrency(-price, CurrencySenderType::Turn_Currency_To_Crypto);
      wallet->TurnToCrypto();
      break;
    case CurrencyType::Crypto:
      payFrom->AddCurrency(-price, CurrencySenderType::Turn_Currency_To_Third_Currency);
      wallet->TurnToThirdCurrency();
      break;
    case CurrencyType::ThirdCurrency:
      payFrom->AddCurrency(-price, CurrencySenderType::Turn_Currency_To_Fourth_Currency);
      wallet->TurnToFourthCurrency();
      break;
    default:
      break;  // the last currency has no next step
  }
}

}  // namespace presswork
