#pragma once
// Raises a print machine by one level. The level is saved through the Saver on the button's
// object under "UpgradeIndexSaveKey" (0 until bought). The price of level n is its table entry
// less the sustainable-machines discount, never below 1, and follows that upgrade while the
// button is enabled. At the last level the button goes away and the machine keeps the last
// entry. Taps count once the guided first session is complete, or while it has not yet reached
// its print machine step; each counted tap is reported, bought or not. A rewarded advert may
// grant the level instead (sender "button_print_machine").

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/production/buttons/RewardedPurchaseOffer.h"

namespace presswork {

class CurrencySystem;
class MachineSystem;
class MenuUpgradeSystem;
class PressMachine;
class PrintMachine;
class RewardedWorldUIButton;
class Saver;
class UpgradeWorldUIButton;
struct SustainableMachinesUpgradeEvent;
namespace brimlow {
class TutorialSystem;
}

class PrintMachineUpgradeButton : public engine::Component, private IRewardedPurchase {
 public:
  static constexpr const char* kLevelKey = "UpgradeIndexSaveKey";
  static constexpr const char* kRewardedSenderName = "button_print_machine";

  PrintMachineUpgradeButton();
  PrintMachineUpgradeButton(UpgradeWorldUIButton* buyButton, RewardedWorldUIButton* rewardedButton);

  // From the print machine: its level prices (before the discount) and itself.
  void SetUpgradeData(const std::vector<float>& costs, PrintMachine* machine);
  void LoadUpgradeData(bool withAnimation);
  bool Upgradable();
  void OnClick();
  void UpgradeLevel(bool spend);
  // Currency turn: hidden, the saved level back to 0.
  void ClearAllProgress();

  // The discounted price of level n.
  float Cost(int32_t level);
  int32_t CurrentUpgradeLevel() const { return currentUpgradeLevel; }
  const std::vector<float>& UpgradeCosts() const { return upgradeCosts; }
  UpgradeWorldUIButton* BuyButton() const { return upgradeWorldUIButton; }
  RewardedWorldUIButton* RewardedButton() const { return rewardedWorldUIButton; }
  RewardedPurchaseOffer& Offer() { return offer_; }
  // The index of the press machine the print machine belongs to.
  int32_t PressMachineIndex();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool PurchaseClosed() override;
  float PurchasePrice() override { return Cost(currentUpgradeLevel + 1); }
  float PurchaseEarningSeconds() override;
  int32_t PurchasePressMachineIndex() override { return PressMachineIndex(); }
  void GrantRewardedPurchase() override { UpgradeLevel(false); }
  void DeactivateButton();
  void OnSustainableMachinesUpgrade(SustainableMachinesUpgradeEvent& e);
  Saver* GetSaver();
  CurrencySystem* Currencies();
  MachineSystem* Machines();
  MenuUpgradeSystem* MenuUpgrades();
  brimlow::TutorialSystem* Tutorial();

  int32_t currentUpgradeLevel = 0;
  engine::Ref<Saver> saver_;
  UpgradeWorldUIButton* upgradeWorldUIButton = nullptr;    // authored, on a child object
  RewardedWorldUIButton* rewardedWorldUIButton = nullptr;  // authored, on a child object
  std::vector<float> upgradeCosts;
  engine::Ref<PrintMachine> printMachine;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
  RewardedPurchaseOffer offer_;
};

}  // namespace presswork
