#pragma once
// The world buttons that pay for the next currency and turn the factory over to it. Both are
// initialised when they start. Each also tells the camera, once per run, that the next currency
// has become affordable: on a visible change of the currency it listens to, once the Money
// balance covers the price and more than 25 s of game time have passed, it sends
// ActiveCurrencyChangeButtonIsAffordableForSessionEvent and stops listening.

#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "src/economy/CurrencyType.h"
#include "src/production/buttons/UnlockButton.h"

namespace presswork {

class CurrencySwitchButton : public UnlockButton {
 public:
  static constexpr double kAffordableEventAfterSeconds = 25;

  using UnlockButton::UnlockButton;

  bool SendsAffordableEvent() const { return _sendAffordableEvent; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The currency whose visible changes are watched for the affordable event.
  virtual CurrencyType ListenedCurrency() const = 0;

 private:
  void OnListenedCurrencyChange();
  void StopListening();

  bool _sendAffordableEvent = true;
  CurrencyData* listened_ = nullptr;  // belongs to the wallet
  engine::Signal<double, bool>::Token token_ = 0;
};

// Money -> Crypto, priced in the active currency.
class TurnCurrencyToCryptoButton : public CurrencySwitchButton {
 public:
  using CurrencySwitchButton::CurrencySwitchButton;

  // When not unlocked and affordable: unlock, spend with Turn_Currency_To_Crypto, turn to Crypto.
  void Onclick() override;

 protected:
  CurrencyType ListenedCurrency() const override { return CurrencyType::Money; }
};

// The next step of Money -> Crypto -> ThirdCurrency -> FourthCurrency from whichever currency is
// active, priced in the active currency (an activable _currencyType) or in Population.
class ChangeActiveCurrencyButton : public CurrencySwitchButton {
 public:
  static constexpr float kUnlockDelaySeconds = 1;

  ChangeActiveCurrencyButton() = default;
  ChangeActiveCurrencyButton(UpgradeWorldUIButton* buyButton, CurrencyType priceCurrency, float amount = kUnsetPrice,
                             engine::SceneObject* objectToUnlock = nullptr)
      : CurrencySwitchButton(buyButton, amount, objectToUnlock), _currencyType(priceCurrency) {}

  // When not unlocked and the price currency covers the price: the button unlocks one second
  // later; the price is spent at once with the sender of the step and the currency turns.
  // Taps while that second runs do nothing, so a double tap cannot pay for two steps.
  void Onclick() override;

  CurrencyType PriceCurrencyType() const { return _currencyType; }
  bool UnlockPending();

  // A disabled button drops its pending unlock (a deactivated one loses it with its routines).
  void OnDisable() override;

 protected:
  CurrencyType ListenedCurrency() const override { return _currencyType; }

 private:
  engine::Routine DelayedUnlock();

  CurrencyType _currencyType = CurrencyType::Money;  // authored
  engine::RoutineHandle unlockRoutine_;
};

}  // namespace presswork
