/*
 * Counts the upgrades that can be bought, shows the sum on the HUD badge and opens the menu on a
 * tap. Enabling refreshes the badge once and then subscribes, since the signal reports later
 * changes and not the present state; disabling drops the subscription by its token. Systems are
 * looked up on use and kept in refs.
 */
#include "src/progression/menu/MenuUpgradePanel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/economy/CurrencySystem.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/menu/MenuUpgradePopUp.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {

MenuUpgradePanel::MenuUpgradePanel(engine::Image* notificationImage, engine::Text* enableUpgradeText)
    : notificationImage(notificationImage), enableUpgradeText(enableUpgradeText) {}

MenuUpgradeSystem* MenuUpgradePanel::Upgrades() { return Vantor::GetSystem(_menuUpgradeSystem); }

CurrencySystem* MenuUpgradePanel::Currencies() { return Vantor::GetSystem(_currencySystem); }

void MenuUpgradePanel::OnEnable() {
  RefreshBadge();
  // The wallet forwards the visible changes of whichever currency is active, so the badge keeps
  // following after a currency turn.
  if (CurrencySystem* currencies = Currencies()) {
    const engine::Ref<MenuUpgradePanel> self(this);
    visibleToken_ = currencies->OnActiveCurrencyVisibleUpdate.Connect([self](double, bool) {
      if (self) self->RefreshBadge();
    });
  }
}

void MenuUpgradePanel::OnDisable() {
  // Uses the stored ref without a fresh lookup: if the system is gone, there is nothing to
  // disconnect from.
  if (CurrencySystem* currencies = _currencySystem.Get()) currencies->OnActiveCurrencyVisibleUpdate.Disconnect(visibleToken_);
  visibleToken_ = 0;
}

void MenuUpgradePanel::RefreshBadge() {
  MenuUpgradeSystem* upgrades = Upgrades();
  // Two affordable money upgrades and one gold upgrade give 3. Without the upgrade system the
  // total is 0, which hides the badge and leaves its old text untouched.
  const int32_t total = upgrades ? upgrades->GetActiveCurrencyUpgradeCount() + upgrades->GetGoldUpgradeCount() : 0;
  if (engine::Image* image = notificationImage.Get()) image->GetSceneObject().SetActive(total > 0);
  if (total > 0)
    if (engine::Text* text = enableUpgradeText.Get()) text->SetText(std::to_string(total));
}

void MenuUpgradePanel::OpenMenuUpgradePopUp() {
  if (!_tutorialSystem) _tutorialSystem = Vantor::GetSystem<brimlow::TutorialSystem>();
  if (!_popUpSystem) _popUpSystem = Vantor::GetSystem<PopUpSystem>();
  const brimlow::TutorialSystem* tutorial = _tutorialSystem.Get();
  PopUpSystem* popUps = _popUpSystem.Get();
  // A tap is dropped silently, not queued, when a condition fails.
  if (!tutorial || !popUps || !tutorial->GetCompletedMoneyTutorial() || popUps->IsActivePopUp()) return;
  popUps->Show<MenuUpgradePopUp>();
}

}  // namespace presswork
