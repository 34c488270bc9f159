#pragma once
// The base of every button that unlocks something once: a band, a press or print machine, the
// next currency. The unlock state is saved through the Saver on the button's object under
// "unlocked" and read once. Unlocking hides the button's own object (and so its buy button
// beneath it) and reveals the unlocked object; a button that is found unlocked when it is
// initialised unlocks again at once, so the floor comes back as it was saved.
//
// Prices are paid in the active currency unless a kind says otherwise. A button whose price
// was never set keeps the largest float and can never be bought.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class CurrencyData;
class CurrencySystem;
class Saver;
class UpgradeWorldUIButton;

class UnlockButton : public engine::Component {
 public:
  static constexpr float kUnsetPrice = std::numeric_limits<float>::max();
  static constexpr const char* kUnlockedKey = "unlocked";

  UnlockButton() = default;
  explicit UnlockButton(UpgradeWorldUIButton* buyButton, float amount = kUnsetPrice,
                        engine::SceneObject* objectToUnlock = nullptr);

  // Read from the save once, then cached; setting writes the save.
  bool IsUnlocked();
  void SetIsUnlocked(bool value);

  // Shows the price, binds the buy button to Onclick, then unlocks if saved unlocked, or else
  // hides the object to unlock.
  virtual void Initialize();
  // Unlocks when not yet unlocked and the active balance covers the price, then spends it
  // (sender None).
  virtual void Onclick();
  // Saves the unlock, hides this button's object and shows the unlocked object.
  virtual void Unlock();
  // The buy button shows the unlock price at level 0.
  virtual void SetPriceText();
  // Saves the button as locked again (a currency turn).
  virtual void ClearUnlockState();
  // The saver's full key of the unlock state.
  std::string GetUnlockedSaveKey();

  float UnlockAmount() const { return unlockAmount; }
  UpgradeWorldUIButton* BuyButton() const { return upgradeWorldUIButton; }
  engine::SceneObject* UnlockObject() const { return unlockObject.Get(); }

 protected:
  CurrencySystem* Currencies();
  // The cached wallet is still alive (never fetches one, so it is safe during tear-down).
  bool WalletAlive() const { return static_cast<bool>(_currencySystem); }
  // The active currency's wallet entry and its balance (0 without a wallet).
  CurrencyData* ActiveCurrency();
  double ActiveBalance();
  // Takes amount from the active currency; false (nothing spent) when the balance is short.
  bool SpendActive(float amount, CurrencySenderType sender);
  Saver* GetSaver();

  UpgradeWorldUIButton* upgradeWorldUIButton = nullptr;  // authored, on a child object
  float unlockAmount = kUnsetPrice;
  engine::Ref<engine::SceneObject> unlockObject;

 private:
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<Saver> saver_;
  std::optional<bool> unlocked;
  bool saverMissingReported_ = false;
};

}  // namespace presswork
