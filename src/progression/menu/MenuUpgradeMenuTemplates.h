#pragma once
// The upgrade menu's authored objects: the pop-up with its two tabs and six lists (four money
// lists, one per production currency, the warehouse and the town gold lists) and the HUD button.
// Objects carry clear names, so automation and tests reach them by path:
//   MenuUpgradePopUp/Contents/Tabs/MoneyTabButton, .../GoldTabButton (each with "Badge/Count")
//   MenuUpgradePopUp/Contents/MoneyUpgrade/QualityPaper/BuyButton/ActiveBuyButton
//   HUD: MenuUpgradeButton (with "Badge/Count")

#include <vector>

#include "engine/core/Template.h"
#include "src/app/windows/WindowSystem.h"
#include "src/progression/MenuUpgradeType.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class MenuUpgradePanel;
struct MenuUpgradeButtonLook;

// The entry's authored title, icon and format strings.
MenuUpgradeButtonLook MenuUpgradeLookOf(MenuUpgradeType type);

engine::Template MenuUpgradePopUpTemplate();
// The pop-up templates of the upgrade menu, for the pop-up system.
std::vector<WindowTemplate> MenuUpgradePopUpTemplates();

// Adds the upgrade button with its badge to the HUD.
MenuUpgradePanel& AddMenuUpgradeHudButton(engine::SceneObject& hud);

}  // namespace presswork
