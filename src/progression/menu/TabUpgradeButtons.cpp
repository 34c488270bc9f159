/*
 * Keeps the tab badges in step with the upgrade system by polling. The base class's Update asks
 * the virtual AffordableCount, which the money and gold headers answer from different counters,
 * and touches the widgets only when the answer changes. The money header also writes its currency
 * name, but only on being enabled.
 */
#include "src/progression/menu/TabUpgradeButtons.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/economy/CurrencySystem.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {

std::string_view MoneyTabHeaderText(CurrencyType active) {
  switch (active) {
    case CurrencyType::Money: return "MONEY";
    case CurrencyType::Crypto: return "CRYPTO";
    case CurrencyType::ThirdCurrency: return "COIN";
    default: return "TICKET";
  }
}

TabUpgradeBaseButton::TabUpgradeBaseButton(engine::Text* enableUpgradeText, engine::Image* notificationImage)
    : enableUpgradeText(enableUpgradeText), notificationImage(notificationImage) {}

MenuUpgradeSystem* TabUpgradeBaseButton::GetMenuUpgradeSystem() { return Vantor::GetSystem(_menuUpgradeSystem); }

void TabUpgradeBaseButton::Update() {
  // The remembered count starts at -1, so the first frame writes the badge even when nothing is
  // affordable.
  const int32_t n = AffordableCount();
  // Counted every frame; the texts only change with the count.
  if (n == shownCount_) return;
  shownCount_ = n;
  if (engine::Image* image = notificationImage.Get()) image->GetSceneObject().SetActive(n != 0);
  if (engine::Text* text = enableUpgradeText.Get()) text->SetText(std::to_string(n));
}

void MoneyTabUpgradeButton::OnEnable() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  const CurrencySystem* currencies = _currencySystem.Get();
  // A currency change while the header stays enabled shows at the next enabling; without a
  // currency system it reads "MONEY".
  if (engine::Text* header = _tabHeaderText.Get())
    header->SetText(MoneyTabHeaderText(currencies ? currencies->ActiveCurrencyType() : CurrencyType::Money));
}

int32_t MoneyTabUpgradeButton::AffordableCount() {
  MenuUpgradeSystem* upgrades = GetMenuUpgradeSystem();
  // Without the upgrade system the count is 0, which hides the notification image.
  return upgrades ? upgrades->GetActiveCurrencyUpgradeCount() : 0;
}

int32_t GoldTabUpgradeButton::AffordableCount() {
  MenuUpgradeSystem* upgrades = GetMenuUpgradeSystem();
  return upgrades ? upgrades->GetGoldUpgradeCount() : 0;
}

}  // namespace presswork
