/*
 * Switches the upgrade menu between its money and gold tabs by activating one list object and
 * deactivating the others. Start opens the stored tab, and clicks reach the same MoneyTab and
 * GoldTab methods while the component is enabled. Both methods follow one path: remember and save
 * the tab, tint the buttons, hide the other lists, then show the chosen one. Which list that is
 * gets decided at the moment of the call, so a later change of currency or meta index shows only
 * when a tab is opened again.
 */
#include "src/progression/menu/UpgradeLayoutTabControl.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {
namespace {

void Show(const engine::Ref<engine::SceneObject>& list, bool shown) {
  if (engine::SceneObject* o = list.Get()) o->SetActive(shown);
}

void Tint(const engine::Ref<engine::Button>& button, engine::Color color) {
  engine::Button* b = button.Get();
  if (!b) return;
  // The button's own target graphic comes first; a graphic on the same object is the fallback, and
  // with neither the tint is skipped.
  engine::Graphic* graphic = b->TargetGraphic();
  if (!graphic) graphic = b->GetComponent<engine::Graphic>();
  if (graphic) graphic->SetColor(color);
}

}  // namespace

UpgradeLayoutTabControl::UpgradeLayoutTabControl(const Parts& parts)
    : goldUpgrade(parts.goldUpgrade),
      _livingTownMetaGoldUpgrade(parts.livingTownMetaGoldUpgrade),
      moneyUpgrade(parts.moneyUpgrade),
      _cryptoUpgrade(parts.cryptoUpgrade),
      _thirdCurrencyUpgrade(parts.thirdCurrencyUpgrade),
      _fourthCurrencyUpgrade(parts.fourthCurrencyUpgrade),
      selectColor(parts.selectColor),
      unselectColor(parts.unselectColor),
      moneyButton(parts.moneyButton),
      goldButton(parts.goldButton) {}

Saver* UpgradeLayoutTabControl::GetSaver() {
  // The saver is expected on this same object. Without one the tabs still work, but nothing is
  // stored and Start opens the money tab.
  if (!saver_) saver_ = GetComponent<Saver>();
  return saver_.Get();
}

CurrencySystem* UpgradeLayoutTabControl::Currencies() { return Vantor::GetSystem(_currencySystem); }

void UpgradeLayoutTabControl::OnEnable() {
  // The listeners hold a Ref instead of a bare this and test it, so a click arriving after the
  // control is gone does nothing.
  const engine::Ref<UpgradeLayoutTabControl> self(this);
  if (engine::Button* b = moneyButton.Get()) moneyToken_ = b->onClick.AddListener([self] {
      if (self) self->MoneyTab();
    });
  if (engine::Button* b = goldButton.Get()) goldToken_ = b->onClick.AddListener([self] {
      if (self) self->GoldTab();
    });
}

void UpgradeLayoutTabControl::OnDisable() {
  if (engine::Button* b = moneyButton.Get()) b->onClick.RemoveListener(moneyToken_);
  if (engine::Button* b = goldButton.Get()) b->onClick.RemoveListener(goldToken_);
  // OnEnable adds new listeners each time, so the old ones have to be removed by their tokens
  // first or one click would run the tab method twice.
  moneyToken_ = goldToken_ = 0;
}

void UpgradeLayoutTabControl::Start() {
  Saver* saver = GetSaver();
  const int32_t stored = saver ? saver->GetValue<int32_t>(showedUpgradeTabKey, 0) : 0;
  // Only the stored value 1 opens gold; a missing key reads as 0, and any other number also falls
  // to money.
  if (stored == static_cast<int32_t>(TabButton::Gold))
    GoldTab();
  else
    MoneyTab();
}

void UpgradeLayoutTabControl::ColorTabs(bool moneySelected) {
  Tint(moneyButton, moneySelected ? selectColor : unselectColor);
  Tint(goldButton, moneySelected ? unselectColor : selectColor);
}

void UpgradeLayoutTabControl::MoneyTab() {
  shownTab_ = TabButton::Money;
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(showedUpgradeTabKey, static_cast<int32_t>(TabButton::Money));
  ColorTabs(true);
  Show(goldUpgrade, false);
  // Both gold lists are hidden because the meta index may have changed since one of them was
  // shown.
  Show(_livingTownMetaGoldUpgrade, false);
  const CurrencySystem* currencies = Currencies();
  const CurrencyType active = currencies ? currencies->ActiveCurrencyType() : CurrencyType::Money;
  // Hide before show, so the list that stays shown is not disabled and enabled again.
  const engine::Ref<engine::SceneObject>* lists[] = {&moneyUpgrade, &_cryptoUpgrade, &_thirdCurrencyUpgrade,
                                                     &_fourthCurrencyUpgrade};
  // The index must match the order of the lists array. Crypto gives 1, so lists 0, 2 and 3 are
  // hidden and _cryptoUpgrade is shown; any type not named here takes the fourth list.
  const int shown = active == CurrencyType::Money           ? 0
                    : active == CurrencyType::Crypto        ? 1
                    : active == CurrencyType::ThirdCurrency ? 2
                                                            : 3;
  for (int i = 0; i < 4; ++i)
    if (i != shown) Show(*lists[i], false);
  Show(*lists[shown], true);
}

void UpgradeLayoutTabControl::GoldTab() {
  shownTab_ = TabButton::Gold;
  if (Saver* saver = GetSaver()) saver->SetValue<int32_t>(showedUpgradeTabKey, static_cast<int32_t>(TabButton::Gold));
  ColorTabs(false);
  Show(moneyUpgrade, false);
  Show(_cryptoUpgrade, false);
  Show(_thirdCurrencyUpgrade, false);
  Show(_fourthCurrencyUpgrade, false);
  // The gold badge counts the town's upgrades for any meta index but 0; the list follows it.
  const bool town = SingletonComponent<Vantor>::HasInstance() && Vantor::Instance()->MetaIndex() != 0;
  // At meta index 2 this hides goldUpgrade and shows _livingTownMetaGoldUpgrade. At index 0, or
  // without a Vantor instance, it is the other way round.
  Show(town ? goldUpgrade : _livingTownMetaGoldUpgrade, false);
  Show(town ? _livingTownMetaGoldUpgrade : goldUpgrade, true);
}

}  // namespace presswork
