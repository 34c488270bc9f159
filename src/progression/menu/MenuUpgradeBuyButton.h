#pragma once
// The buy button of a menu entry: one of three faces (active, greyed out, maximum), the price on
// the two price faces with the paying currency's icon, and a rewarded button that an offer of
// the tab shows after a delay. Taps reach the entry found above it; only the active face buys.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/UiEvent.h"
#include "src/progression/menu/MenuUpgradeButton.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace presswork {

class RemoteConfigurationSystem;

class MenuUpgradeBuyButton : public engine::Component {
 public:
  struct Parts {
    engine::Button* activeBuyButton = nullptr;
    engine::SceneObject* deactiveBuyButton = nullptr;
    engine::SceneObject* maximumBuyButton = nullptr;
    engine::Button* rewardedBuyButton = nullptr;
    engine::Text* activeBuyButtonValueText = nullptr;
    engine::Text* deactiveBuyButtonValueText = nullptr;
    engine::Image* buyIcon = nullptr;
  };

  MenuUpgradeBuyButton() = default;
  explicit MenuUpgradeBuyButton(const Parts& parts);

  // Hides the three faces, then shows the one of the state.
  void SetStatus(MenuUpgradeBuyButtonStatusType status);
  MenuUpgradeBuyButtonStatusType Status() const { return status_; }
  void SetPrice(std::string_view text, std::string_view icon);

  // Waits delay plus the remote delay, then shows the rewarded button.
  void EnableRewardedButton(float delay);
  // Stops a pending enable and hides the rewarded button.
  void DisableRewardedButton();
  bool IsRewardedButtonShown() const;

  engine::Text* ActiveValueText() const { return activeBuyButtonValueText.Get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine EnableAfter(float delay);
  RemoteConfigurationSystem* RemoteConfiguration();

  engine::Ref<engine::Button> activeBuyButton;         // authored
  engine::Ref<engine::SceneObject> deactiveBuyButton;  // authored
  engine::Ref<engine::SceneObject> maximumBuyButton;   // authored
  engine::Ref<engine::Button> rewardedBuyButton;       // authored
  engine::Ref<engine::Text> activeBuyButtonValueText;    // authored
  engine::Ref<engine::Text> deactiveBuyButtonValueText;  // authored
  engine::Ref<engine::Image> buyIcon;                    // authored
  engine::Ref<MenuUpgradeButton> menuUpgradeButton;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::RoutineHandle enableRoutine;
  engine::UiEvent<>::Token buyToken_ = 0;
  engine::UiEvent<>::Token rewardedToken_ = 0;
  MenuUpgradeBuyButtonStatusType status_ = MenuUpgradeBuyButtonStatusType::ActiveBuyButton;
  bool statusShown_ = false;
};

}  // namespace presswork
