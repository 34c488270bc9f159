#pragma once
// Raises a press machine by one level. The level is saved through the Saver on the button's
// object under "UpgradeLevel"; -1 (absent, or cleared by a currency turn) takes the press
// machine's own saved level on the next load. The price of level n is its table entry (1 when
// that is not positive). At the last level the button goes away and the machine keeps the last
// entry. Taps count once the guided first session is complete; a rewarded advert may grant the
// level instead (sender "button_press_machine").

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "src/production/buttons/MachineUpgradeButton.h"

namespace presswork {

class PressMachine;

class PressMachineUpgradeButton : public MachineUpgradeButton {
 public:
  static constexpr const char* kLevelKey = "UpgradeLevel";
  static constexpr const char* kRewardedSenderName = "button_press_machine";

  PressMachineUpgradeButton();
  PressMachineUpgradeButton(UpgradeWorldUIButton* buyButton, RewardedWorldUIButton* rewardedButton);

  // From the press machine: its level prices and itself.
  void SetUpgradeData(const std::vector<float>& costs, PressMachine* machine);
  void LoadUpgradeData();
  void OnClick() override;
  void UpgradeLevel(bool spend) override;
  // Currency turn: shown again, the saved level cleared to -1.
  void ClearUpgradeLevel();

  float Cost(int32_t level) override;

 private:
  float PurchaseEarningSeconds() override;
  int32_t PurchasePressMachineIndex() override;

  engine::Ref<PressMachine> pressMachine;
};

}  // namespace presswork
