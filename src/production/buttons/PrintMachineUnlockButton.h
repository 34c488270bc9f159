#pragma once
// Unlocks the print machine of one lane of a press machine. The lane is offered (the button
// shown, the machine drawn transparent) once its band works and the previous lane's machine is
// open. The price is the machine's first table entry less the sustainable-machines discount,
// and a rewarded advert may grant the unlock instead (sender "button_print_machine_unlocked").

#include <cstdint>

#include "engine/core/Object.h"
#include "src/production/buttons/RewardedPurchaseOffer.h"
#include "src/production/buttons/UnlockButton.h"

namespace presswork {

class MachineSystem;
class MenuUpgradeSystem;
class PrintMachine;
class RewardedWorldUIButton;
struct AllUpgradeValuesZeroedEvent;
struct SustainableMachinesUpgradeEvent;

class PrintMachineUnlockButton : public UnlockButton, private IRewardedPurchase {
 public:
  static constexpr const char* kRewardedSenderName = "button_print_machine_unlocked";

  PrintMachineUnlockButton();
  // previous: the unlock button of the previous lane, or none for the first offered lane.
  PrintMachineUnlockButton(UpgradeWorldUIButton* buyButton, RewardedWorldUIButton* rewardedButton,
                           PrintMachineUnlockButton* previous = nullptr);

  // From the print machine: its unlock price (before the discount) and itself.
  void SetUnlockData(float price, PrintMachine* printMachine);
  // From the press machine.
  void SetIndex(int32_t pressMachineIndex, int32_t printMachineIndex);
  // Offers the lane when it is available, the previous lane is open and this one is locked;
  // otherwise the button is hidden.
  void SetAvailability(bool isAvailable, PrintMachine* printMachine);

  // The unlock price less the sustainable-machines discount, never below 1.
  float DecreasedPrice();

  void Initialize() override;
  void Onclick() override;
  // Opens the machine; the rewarded button takes no more taps.
  void Unlock() override;
  void SetPriceText() override;

  int32_t PressMachineIndex() const { return pressMachineIndex; }
  int32_t PrintMachineIndex() const { return printMachineIndex; }
  PrintMachine* GetPrintMachine() const { return printMachine.Get(); }
  RewardedWorldUIButton* RewardedButton() const { return rewardedWorldUIButton; }
  RewardedPurchaseOffer& Offer() { return offer_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool PurchaseClosed() override { return IsUnlocked(); }
  float PurchasePrice() override { return DecreasedPrice(); }
  float PurchaseEarningSeconds() override;
  int32_t PurchasePressMachineIndex() override { return pressMachineIndex; }
  void GrantRewardedPurchase() override;
  void OnSustainableMachinesUpgrade(SustainableMachinesUpgradeEvent& e);
  void OnAllUpgradeValuesZeroed(AllUpgradeValuesZeroedEvent& e);
  MenuUpgradeSystem* MenuUpgrades();
  MachineSystem* Machines();

  RewardedWorldUIButton* rewardedWorldUIButton = nullptr;  // authored
  engine::Ref<PrintMachineUnlockButton> previousUnlockButton;  // authored
  engine::Ref<PrintMachine> printMachine;
  int32_t printMachineIndex = 0;
  int32_t pressMachineIndex = 0;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  engine::Ref<MachineSystem> _machineSystem;
  RewardedPurchaseOffer offer_;
};

}  // namespace presswork
