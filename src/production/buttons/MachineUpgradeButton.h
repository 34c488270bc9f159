#pragma once
// What the press and print machine level buttons share: the level saved through the Saver on
// the button's object, the table of level prices, the buy and rewarded buttons with their
// rewarded offer, and the button that goes away at the last level. Each machine's button adds
// its own price rule, tap gates, save rules and machine events.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"
#include "src/production/buttons/RewardedPurchaseOffer.h"

namespace presswork {

class CurrencySystem;
class MachineSystem;
class RewardedWorldUIButton;
class Saver;
class UpgradeWorldUIButton;
namespace brimlow {
class TutorialSystem;
}

class MachineUpgradeButton : public engine::Component, protected IRewardedPurchase {
 public:
  // The price of level n.
  virtual float Cost(int32_t level) = 0;
  virtual void OnClick() = 0;
  virtual void UpgradeLevel(bool spend) = 0;
  // The next level exists and the active balance covers its price.
  bool Upgradable();

  int32_t CurrentUpgradeLevel() const { return currentUpgradeLevel; }
  const std::vector<float>& UpgradeCosts() const { return upgradeCosts; }
  UpgradeWorldUIButton* BuyButton() const { return upgradeWorldUIButton; }
  RewardedWorldUIButton* RewardedButton() const { return rewardedWorldUIButton; }
  RewardedPurchaseOffer& Offer() { return offer_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  MachineUpgradeButton(const char* rewardedSenderName, UpgradeWorldUIButton* buyButton,
                       RewardedWorldUIButton* rewardedButton);

  // Takes the level prices and wires the buy button's tap to OnClick and the rewarded tap to
  // the offer.
  void BindUpgradeData(const std::vector<float>& costs);
  // Shows the next level's price when there is one (true); otherwise puts the button away.
  bool ShowNextLevelOrClose();
  // Spends the price of level when the active balance still covers it: the wallet itself does
  // not refuse a spend, and the balance may have fallen since the tap was accepted.
  void SpendFor(int32_t level, CurrencySenderType sender);
  // After a purchase: the buy button again while the button is still in play.
  void ShowBuyButtonIfActive();
  int32_t LevelCount() const { return static_cast<int32_t>(upgradeCosts.size()); }
  // A level read from the button's save under key, brought within the price table (and written
  // back) when a damaged save holds one outside it.
  int32_t CheckedSavedLevel(const char* key, int32_t saved);

  bool PurchaseClosed() override;
  float PurchasePrice() override { return Cost(currentUpgradeLevel + 1); }
  void GrantRewardedPurchase() override { UpgradeLevel(false); }

  Saver* GetSaver();
  CurrencySystem* Currencies();
  MachineSystem* Machines();
  brimlow::TutorialSystem* Tutorial();

  int32_t currentUpgradeLevel = 0;
  UpgradeWorldUIButton* upgradeWorldUIButton = nullptr;    // authored, on a child object
  RewardedWorldUIButton* rewardedWorldUIButton = nullptr;  // authored, on a child object
  std::vector<float> upgradeCosts;
  RewardedPurchaseOffer offer_;

 private:
  void DeactivateButton();

  engine::Ref<Saver> saver_;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
};

}  // namespace presswork
