#pragma once
// The tab headers of the upgrade menu with their badges: the number of the tab's affordable
// upgrades, shown with the notification image when it is not 0. The money header also names the
// active currency.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace presswork {

class CurrencySystem;
class MenuUpgradeSystem;

// "MONEY", "CRYPTO", "COIN" for the third currency, "TICKET" for any other.
std::string_view MoneyTabHeaderText(CurrencyType active);

class TabUpgradeBaseButton : public engine::Component {
 public:
  TabUpgradeBaseButton() = default;
  TabUpgradeBaseButton(engine::Text* enableUpgradeText, engine::Image* notificationImage);

  void Update() override;

 protected:
  virtual int32_t AffordableCount() { return 0; }
  MenuUpgradeSystem* GetMenuUpgradeSystem();

 private:
  engine::Ref<engine::Text> enableUpgradeText;     // authored
  engine::Ref<engine::Image> notificationImage;    // authored
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  int32_t shownCount_ = -1;
};

class MoneyTabUpgradeButton final : public TabUpgradeBaseButton {
 public:
  MoneyTabUpgradeButton() = default;
  MoneyTabUpgradeButton(engine::Text* enableUpgradeText, engine::Image* notificationImage, engine::Text* tabHeaderText)
      : TabUpgradeBaseButton(enableUpgradeText, notificationImage), _tabHeaderText(tabHeaderText) {}

  void OnEnable() override;
  void Update() override { TabUpgradeBaseButton::Update(); }

 protected:
  int32_t AffordableCount() override;

 private:
  engine::Ref<engine::Text> _tabHeaderText;  // authored
  engine::Ref<CurrencySystem> _currencySystem;
};

class GoldTabUpgradeButton final : public TabUpgradeBaseButton {
 public:
  using TabUpgradeBaseButton::TabUpgradeBaseButton;
  void Update() override { TabUpgradeBaseButton::Update(); }

 protected:
  int32_t AffordableCount() override;
};

}  // namespace presswork
