#pragma once
// The upgrade button of the HUD: a badge with the number of affordable upgrades of both tabs,
// refreshed on every visible change of the active currency, and a tap that opens the upgrade
// menu once the guided money line is done and no other pop-up is showing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace presswork {

class CurrencySystem;
class MenuUpgradeSystem;
class PopUpSystem;
namespace brimlow {
class TutorialSystem;
}

class MenuUpgradePanel : public engine::Component {
 public:
  MenuUpgradePanel() = default;
  MenuUpgradePanel(engine::Image* notificationImage, engine::Text* enableUpgradeText);

  // Money count plus gold count; the badge shows a positive total.
  void RefreshBadge();
  // The HUD button's tap.
  void OpenMenuUpgradePopUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  MenuUpgradeSystem* Upgrades();
  CurrencySystem* Currencies();

  engine::Ref<engine::Image> notificationImage;  // authored
  engine::Ref<engine::Text> enableUpgradeText;   // authored
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
  engine::Ref<PopUpSystem> _popUpSystem;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Signal<double, bool>::Token visibleToken_ = 0;
};

}  // namespace presswork
