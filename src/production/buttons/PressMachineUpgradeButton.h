#pragma once
// Raises a press machine by one level. The level is saved through the Saver on the button's
// object under "UpgradeLevel"; -1 (absent, or cleared by a currency turn) takes the press
// machine's own saved level on the next load. The price of level n is its table entry (1 when
// that is not positive). At the last level the button goes away and the machine keeps the last
// entry. Taps count once the guided first session is complete; a rewarded advert may grant the
// level instead (sender "button_press_machine").

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/production/buttons/RewardedPurchaseOffer.h"

namespace presswork {

class CurrencySystem;
class MachineSystem;
class PressMachine;
class RewardedWorldUIButton;
class Saver;
class UpgradeWorldUIButton;
namespace brimlow {
class TutorialSystem;
}

class PressMachineUpgradeButton : public engine::Component, private IRewardedPurchase {
 public:
  static constexpr const char* kLevelKey = "UpgradeLevel";
  static constexpr const char* kRewardedSenderName = "button_press_machine";

  PressMachineUpgradeButton();
  PressMachineUpgradeButton(UpgradeWorldUIButton* buyButton, RewardedWorldUIButton* rewardedButton);

  // From the press machine: its level prices and itself.
  void SetUpgradeData(const std::vector<float>& costs, PressMachine* machine);
  void LoadUpgradeData();
  // The next level exists and the active balance covers its price.
  bool Upgradable();
  void OnClick();
  void UpgradeLevel(bool spend);
  // Currency turn: shown again, the saved level cleared to -1.
  void ClearUpgradeLevel();

  float Cost(int32_t level) const;
  int32_t CurrentUpgradeLevel() const { return currentUpgradeLevel; }
  const std::vector<float>& UpgradeCosts() const { return upgradeCosts; }
  UpgradeWorldUIButton* BuyButton() const { return upgradeWorldUIButton; }
  RewardedWorldUIButton* RewardedButton() const { return rewardedWorldUIButton; }
  RewardedPurchaseOffer& Offer() { return offer_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool PurchaseClosed() override;
  float PurchasePrice() override { return Cost(currentUpgradeLevel + 1); }
  float PurchaseEarningSeconds() override;
  int32_t PurchasePressMachineIndex() override;
  void GrantRewardedPurchase() override { UpgradeLevel(false); }
  void DeactivateButton();
  Saver* GetSaver();
  CurrencySystem* Currencies();
  MachineSystem* Machines();
  brimlow::TutorialSystem* Tutorial();

  int32_t currentUpgradeLevel = 0;
  engine::Ref<Saver> saver_;
  UpgradeWorldUIButton* upgradeWorldUIButton = nullptr;    // authored, on a child object
  RewardedWorldUIButton* rewardedWorldUIButton = nullptr;  // authored, on a child object
  std::vector<float> upgradeCosts;
  engine::Ref<PressMachine> pressMachine;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
  RewardedPurchaseOffer offer_;
};

}  // namespace presswork
