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

#include "engine/core/Object.h"
#include "src/production/buttons/MachineUpgradeButton.h"

namespace presswork {

class MenuUpgradeSystem;
class PrintMachine;
struct SustainableMachinesUpgradeEvent;

class PrintMachineUpgradeButton : public MachineUpgradeButton {
 public:
  static constexpr const char* kLevelKey = "UpgradeIndexSaveKey";
  static constexpr const char* kRewardedSenderName = "button_print_machine";

  PrintMachineUpgradeButton();
  PrintMachineUpgradeButton(UpgradeWorldUIButton* buyButton, RewardedWorldUIButton* rewardedButton);

  // From the print machine: its level prices (before the discount) and itself.
  void SetUpgradeData(const std::vector<float>& costs, PrintMachine* machine);
  void LoadUpgradeData(bool withAnimation);
  void OnClick() override;
  void UpgradeLevel(bool spend) override;
  // Currency turn: hidden, the saved level back to 0.
  void ClearAllProgress();

  // The discounted price of level n.
  float Cost(int32_t level) override;
  // The index of the press machine the print machine belongs to.
  int32_t PressMachineIndex();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float PurchaseEarningSeconds() override;
  int32_t PurchasePressMachineIndex() override { return PressMachineIndex(); }
  void OnSustainableMachinesUpgrade(SustainableMachinesUpgradeEvent& e);
  MenuUpgradeSystem* MenuUpgrades();

  engine::Ref<PrintMachine> printMachine;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
};

}  // namespace presswork
