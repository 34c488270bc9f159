/*
 * Sells or grants one upgrade level at a time and keeps the buy button and progress bar in step
 * with it. The level comes from the menu upgrade system, prices and values from the entry's table,
 * and the balance from the virtual currency methods, all read afresh when needed. Paid and
 * rewarded purchases meet in RaiseLevel, which raises the level before redrawing because price and
 * bar are derived from it.
 */
#include "src/progression/menu/MenuUpgradeButton.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/display/RewardedRequest.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/menu/MenuUpgradeBuyButton.h"
#include "src/progression/menu/MenuUpgradeProgressBar.h"

namespace presswork {

const char* MenuUpgradeSenderName(MenuUpgradeButtonType type) {
  switch (type) {
    case MenuUpgradeButtonType::Money: return kMenuUpgradeMoneySenderName;
    case MenuUpgradeButtonType::Gold: return kMenuUpgradeGoldSenderName;
    default: return kMenuUpgradeSenderPrefix;
  }
}

MenuUpgradeButton::MenuUpgradeButton(MenuUpgradeType type, MenuUpgradeButtonType buttonType,
                                     MenuUpgradeButtonLook look, MenuUpgradeButtonData table)
    : menuUpgradeType(type), look_(std::move(look)), table_(std::move(table)), menuUpgradeButtonType(buttonType) {}

MenuUpgradeSystem* MenuUpgradeButton::GetMenuUpgradeSystem() { return Vantor::GetSystem(_menuUpgradeSystem); }

CurrencySystem* MenuUpgradeButton::GetCurrencySystem() { return Vantor::GetSystem(_currencySystem); }

CurrencyData* MenuUpgradeButton::GoldCurrency() {
  CurrencySystem* currencies = GetCurrencySystem();
  return currencies ? currencies->GetGoldCurrency() : nullptr;
}

CurrencyData* MenuUpgradeButton::PaymentCurrency() {
  CurrencySystem* currencies = GetCurrencySystem();
  return currencies ? currencies->ActiveCurrencyData() : nullptr;
}

// Without a wallet entry the balance reads as 0, so no positive price can be paid.
double MenuUpgradeButton::GetCurrency() {
  const CurrencyData* currency = PaymentCurrency();
  return currency ? currency->Currency() : 0.0;
}

// A missing system also gives -1, which AtMaximum treats as nothing to sell.
int32_t MenuUpgradeButton::GetButtonIndex() {
  MenuUpgradeSystem* upgrades = GetMenuUpgradeSystem();
  return upgrades ? upgrades->GetMenuUpgradeIndex(menuUpgradeType) : -1;
}

int32_t MenuUpgradeButton::totalUpgradeCount() {
  return static_cast<int32_t>(_menuUpgradeButtonData().BuyButtonUpgradePriceValues.size());
}

// With five price entries, levels run from 0 to 4: at level 3, 5 <= 4 is false and one level is
// left; at level 4, 5 <= 5 is the maximum. An empty table is at its maximum at any level.
bool MenuUpgradeButton::AtMaximum() {
  const int32_t level = GetButtonIndex();
  // A type without a level (StorageArea) has nothing to sell: it shows as at its maximum rather
  // than read a price before the table.
  return level < 0 || totalUpgradeCount() <= level + 1;
}

float MenuUpgradeButton::GetBuyButtonValue() {
  if (AtMaximum()) return 0;
  // Level 2 reads entry 3, the price of going from 2 to 3. AtMaximum has already ruled out level
  // -1 and an index past the end.
  return _menuUpgradeButtonData().BuyButtonUpgradePriceValues[static_cast<size_t>(GetButtonIndex()) + 1];
}

float MenuUpgradeButton::GetEarnUpgradeButtonValue() {
  // Reads the entry of the level already owned, not the next one as the price does; a level
  // outside the table gives 0.
  const std::vector<float>& values = _menuUpgradeButtonData().EarnUpgradeValues;
  const int32_t level = GetButtonIndex();
  if (level < 0 || static_cast<size_t>(level) >= values.size()) return 0;
  return values[static_cast<size_t>(level)];
}

bool MenuUpgradeButton::AvailableBuyButton() {
  const float price = GetBuyButtonValue();
  // A price of 0 stands for no next level, so it is refused even though the balance would cover
  // it.
  return price != 0 && GetCurrency() >= price;
}

MenuUpgradeBuyButton* MenuUpgradeButton::BuyButton() {
  if (!buyButton_) buyButton_ = GetSceneObject().GetComponentInChildren<MenuUpgradeBuyButton>(true);
  return buyButton_.Get();
}

MenuUpgradeProgressBar* MenuUpgradeButton::ProgressBar() {
  if (!progressBar_) progressBar_ = GetSceneObject().GetComponentInChildren<MenuUpgradeProgressBar>(true);
  return progressBar_.Get();
}

void MenuUpgradeButton::OnEnable() {
  CheckButton();
  ShowPrice();
  RefreshProgressBar();
}

void MenuUpgradeButton::Update() {
  // The balance can change between frames without notice to this entry, so the state is polled;
  // once the maximum is marked, polling stops.
  if (!maximumUpdateButton) CheckButton();
}

void MenuUpgradeButton::CheckButton() {
  if (AtMaximum()) {
    MarkMaximum();
    return;
  }
  // Clears an earlier maximum, which may no longer hold when the entry is enabled again with
  // another table or level.
  maximumUpdateButton = false;
  if (MenuUpgradeBuyButton* buy = BuyButton())
    buy->SetStatus(GetCurrency() < GetBuyButtonValue() ? MenuUpgradeBuyButtonStatusType::DeactiveBuyButton
                                                       : MenuUpgradeBuyButtonStatusType::ActiveBuyButton);
}

void MenuUpgradeButton::MarkMaximum() {
  maximumUpdateButton = true;
  if (MenuUpgradeBuyButton* buy = BuyButton()) buy->SetStatus(MenuUpgradeBuyButtonStatusType::MaximumBuyButton);
  RefreshProgressBar();
}

void MenuUpgradeButton::ShowPrice() {
  MenuUpgradeBuyButton* buy = BuyButton();
  if (!buy) return;
  const CurrencyData* currency = PaymentCurrency();
  buy->SetPrice(FloatExtentions::AbbrivateNum(GetBuyButtonValue()), currency ? currency->Asset().icon : "");
}

void MenuUpgradeButton::RefreshProgressBar() {
  MenuUpgradeProgressBar* bar = ProgressBar();
  if (!bar) return;
  bar->Refresh(GetButtonIndex(), _menuUpgradeButtonData().EarnUpgradeValues, totalUpgradeCount());
}

void MenuUpgradeButton::RaiseLevel() {
  // The maximum state is not set here: after the last level is bought, the next Update finds
  // AtMaximum true and marks it.
  if (MenuUpgradeSystem* upgrades = GetMenuUpgradeSystem()) upgrades->IncreaseMenuUpgradeIndex(menuUpgradeType);
  ShowPrice();
  RefreshProgressBar();
  SendActionEvent();
}

void MenuUpgradeButton::ClickBuyButton() {
  const float price = GetBuyButtonValue();
  // The wallet never checks a balance; a tap landing in the frame the balance fell below the
  // price would otherwise spend into the negative.
  if (GetCurrency() < price) return;
  AddCurrency(-price);
  // At the maximum the price is 0, so a balance of 0 or more passes the test above, and this
  // branch ends the purchase before RaiseLevel.
  if (AtMaximum()) {
    MarkMaximum();
    return;
  }
  RaiseLevel();
}

void MenuUpgradeButton::ClickRewardedButton() {
  // A held skip ticket will stand in for the advert: the note shows at the price.
  RewardedRequestPlace place;
  if (MenuUpgradeBuyButton* buy = BuyButton())
    if (engine::Text* text = buy->ActiveValueText()) place.rect = text->GetComponent<engine::RectTransform>();
  // The grant may run after this entry is gone, so it captures a Ref and does nothing when Get
  // returns null.
  auto grant = [self = engine::Ref<MenuUpgradeButton>(this)] {
    MenuUpgradeButton* entry = self.Get();
    if (!entry) return;
    // The last level may have been bought while the request was pending, so the maximum is tested
    // at grant time.
    if (entry->AtMaximum()) {
      entry->MarkMaximum();
      return;
    }
    entry->RaiseLevel();
    entry->DisableRewardedButton();
  };
  SendRewardedRequest(MenuUpgradeSenderName(menuUpgradeButtonType), grant, place);
}

void MenuUpgradeButton::EnableRewardedButton(float delay) {
  if (MenuUpgradeBuyButton* buy = BuyButton()) buy->EnableRewardedButton(delay);
}

void MenuUpgradeButton::DisableRewardedButton() {
  if (MenuUpgradeBuyButton* buy = BuyButton()) buy->DisableRewardedButton();
}

bool MenuUpgradeButton::IsRewardedButtonShown() const {
  // A const method cannot fill the buyButton_ cache through BuyButton, so an empty cache leads to
  // a local search whose result is not kept.
  const MenuUpgradeBuyButton* buy = buyButton_.Get();
  if (!buy) buy = GetSceneObject().GetComponentInChildren<MenuUpgradeBuyButton>(true);
  return buy && buy->IsRewardedButtonShown();
}

void MenuUpgradeButton::CreateButton() {
  if (MenuUpgradeProgressBar* bar = ProgressBar())
    bar->SetUpgardeBarInfos(look_.infoString, look_.titleString, look_.menuSprite, look_.progressBarSubString);
}

}  // namespace presswork
