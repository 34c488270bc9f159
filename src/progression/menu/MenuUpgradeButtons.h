#pragma once
// The entries of the upgrade menu, one class per upgrade. Money entries are paid in the active
// currency, gold entries in gold, each with its upgrade's reason; every entry but StorageArea's
// reads its table from the menu upgrade system, and what follows a raised level is the
// upgrade's action there.

#include "src/progression/menu/MenuUpgradeButton.h"

namespace presswork {

class MenuUpgradeEntry : public MenuUpgradeButton {
 public:
  using MenuUpgradeButton::MenuUpgradeButton;

  const MenuUpgradeButtonData& _menuUpgradeButtonData() override;
  void SendActionEvent() override;
  double GetCurrency() override;
  void AddCurrency(float value) override;
  CurrencyData* PaymentCurrency() override;
};

#define PRESSWORK_MENU_UPGRADE_ENTRY(Name, UpgradeType, Tab)                                          \
  class Name final : public MenuUpgradeEntry {                                                        \
   public:                                                                                            \
    explicit Name(MenuUpgradeButtonLook look = {})                                                    \
        : MenuUpgradeEntry(MenuUpgradeType::UpgradeType, MenuUpgradeButtonType::Tab, std::move(look)) {} \
  };

PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_OfflineEarningButton, OfflineEarning, Money)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_QualityPaperButton, QualityPaper, Money)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_SustainableMachinesButton, SustainableMachines, Money)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_ArmTweakButton, ArmTweak, Money)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_BetterMachineOilButton, BetterMachineOil, Money)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_SmartBoxes, SmartBoxes, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_ExtraWorker, ExtraWorker, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_JackedWorkers, JackedWorkers, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_BuildTutorial, BuildTutorial, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_NewShoes, NewShoes, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_LivingTownWorkerSpeed, LivingTownWorkerSpeed, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_LivingTownWorkerCount, LivingTownWorkerCount, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_LivingTownIncomeMultiplier, LivingTownIncomeMultiplier, Gold)
PRESSWORK_MENU_UPGRADE_ENTRY(MenuUpgrade_LivingTownCheaperMaterials, LivingTownCheaperMaterials, Gold)

#undef PRESSWORK_MENU_UPGRADE_ENTRY

// StorageArea keeps no level and has no system table: its entry reads an authored table, is paid
// in gold with its reason and sends its event, to which nothing reacts. No menu offers it.
class MenuUpgrade_StorageArea final : public MenuUpgradeButton {
 public:
  explicit MenuUpgrade_StorageArea(MenuUpgradeButtonLook look = {}, MenuUpgradeButtonData table = {})
      : MenuUpgradeButton(MenuUpgradeType::StorageArea, MenuUpgradeButtonType::Gold, std::move(look),
                          std::move(table)) {}

  void SendActionEvent() override;
  double GetCurrency() override;
  void AddCurrency(float value) override;
  CurrencyData* PaymentCurrency() override;
};

}  // namespace presswork
