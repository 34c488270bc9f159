/*
 * Runs the buy button of a menu entry: its faces, its price and the delayed rewarded button. Taps
 * are passed on to the entry found at enable time, and the entry in turn pushes status and price
 * back in. The rewarded button has its own life beside the three faces, driven by one routine that
 * a new request or a disable call stops.
 */
#include "src/progression/menu/MenuUpgradeBuyButton.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/framework/systems/Vantor.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

MenuUpgradeBuyButton::MenuUpgradeBuyButton(const Parts& parts)
    : activeBuyButton(parts.activeBuyButton),
      deactiveBuyButton(parts.deactiveBuyButton),
      maximumBuyButton(parts.maximumBuyButton),
      rewardedBuyButton(parts.rewardedBuyButton),
      activeBuyButtonValueText(parts.activeBuyButtonValueText),
      deactiveBuyButtonValueText(parts.deactiveBuyButtonValueText),
      buyIcon(parts.buyIcon) {}

RemoteConfigurationSystem* MenuUpgradeBuyButton::RemoteConfiguration() { return Vantor::GetSystem(_remoteConfigurationSystem); }

// The search starts at the parent, and it is repeated on each enable, so a moved button finds its
// new entry.
void MenuUpgradeBuyButton::OnEnable() {
  // The entry sits above its buy button.
  if (engine::Transform* parent = GetTransform().Parent())
    menuUpgradeButton = parent->GetSceneObject().GetComponentInParent<MenuUpgradeButton>();
  // The listeners copy this weak reference instead of capturing the component; a tap after the
  // entry is gone does nothing.
  const engine::Ref<MenuUpgradeButton> entry = menuUpgradeButton;
  if (engine::Button* buy = activeBuyButton.Get())
    buyToken_ = buy->onClick.AddListener([entry] {
      if (MenuUpgradeButton* e = entry.Get()) e->ClickBuyButton();
    });
  if (engine::Button* rewarded = rewardedBuyButton.Get())
    rewardedToken_ = rewarded->onClick.AddListener([entry] {
      if (MenuUpgradeButton* e = entry.Get()) e->ClickRewardedButton();
    });
}

void MenuUpgradeBuyButton::OnDisable() {
  if (engine::Button* buy = activeBuyButton.Get()) buy->onClick.RemoveListener(buyToken_);
  if (engine::Button* rewarded = rewardedBuyButton.Get()) rewarded->onClick.RemoveListener(rewardedToken_);
  // Cleared tokens keep a later disable from naming listeners that are already removed.
  buyToken_ = rewardedToken_ = 0;
}

void MenuUpgradeBuyButton::SetStatus(MenuUpgradeBuyButtonStatusType status) {
  // The entry checks every frame; only a change touches the faces.
  if (statusShown_ && status == status_) return;
  status_ = status;
  // status_ starts out as the active face although nothing has been applied yet; this flag lets
  // the first call through even when it asks for that same face.
  statusShown_ = true;
  // The status is used as an index below, so the order here must follow the enum's numeric values.
  engine::SceneObject* faces[] = {activeBuyButton ? &activeBuyButton->GetSceneObject() : nullptr,
                                  deactiveBuyButton.Get(), maximumBuyButton.Get()};
  for (engine::SceneObject* face : faces)
    if (face) face->SetActive(false);
  if (engine::SceneObject* shown = faces[static_cast<int>(status)]) shown->SetActive(true);
}

void MenuUpgradeBuyButton::SetPrice(std::string_view text, std::string_view icon) {
  if (engine::Text* t = activeBuyButtonValueText.Get()) t->SetText(text);
  if (engine::Text* t = deactiveBuyButtonValueText.Get()) t->SetText(text);
  if (engine::Image* i = buyIcon.Get()) i->SetSprite(icon);
}

void MenuUpgradeBuyButton::EnableRewardedButton(float delay) {
  // At most one enable is pending: a second call restarts the wait with its own delay.
  StopRoutine(enableRoutine);
  enableRoutine = StartRoutine(EnableAfter(delay));
}

engine::Routine MenuUpgradeBuyButton::EnableAfter(float delay) {
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  // Read before the wait, so a configuration change during it has no effect. Without the system
  // the extra delay is 2 seconds: a delay of 0.5 then waits 2.5.
  const float remoteDelay = static_cast<float>(remote ? remote->menuUpgradeRewardedButtonDelayTime : 2);
  co_await engine::WaitForSeconds(delay + remoteDelay);
  if (engine::Button* rewarded = rewardedBuyButton.Get()) rewarded->GetSceneObject().SetActive(true);
}

void MenuUpgradeBuyButton::DisableRewardedButton() {
  // Stopping comes first, or a pending routine would show the button again after it was hidden.
  StopRoutine(enableRoutine);
  enableRoutine = {};
  if (engine::Button* rewarded = rewardedBuyButton.Get()) rewarded->GetSceneObject().SetActive(false);
}

// False during the delay too, and when no rewarded button was authored.
bool MenuUpgradeBuyButton::IsRewardedButtonShown() const {
  const engine::Button* rewarded = rewardedBuyButton.Get();
  return rewarded && rewarded->GetSceneObject().ActiveSelf();
}

}  // namespace presswork
