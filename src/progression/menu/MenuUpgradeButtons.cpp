/*
 * Ties the upgrade menu's entries to the upgrade system and the wallet. An entry finds its table
 * and runs its action by its own type, while GetCurrency and AddCurrency both go through
 * PaymentCurrency, so the balance shown and the amount booked concern the same currency. The
 * storage area entry goes around the system and works on gold directly. With no currency at hand,
 * a balance reads as zero and a change is dropped.
 */
#include "src/progression/menu/MenuUpgradeButtons.h"

#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {
namespace {

// The table getter returns a reference, so the fallback must outlive the call; a function-local
// static does.
const MenuUpgradeButtonData& NoTable() {
  static const MenuUpgradeButtonData kNone;
  return kNone;
}

}  // namespace

const MenuUpgradeButtonData& MenuUpgradeEntry::_menuUpgradeButtonData() {
  MenuUpgradeSystem* upgrades = GetMenuUpgradeSystem();
  return upgrades ? upgrades->UpgradeData(Type()) : NoTable();
}

void MenuUpgradeEntry::SendActionEvent() {
  // The system's action: the upgrade's event, log line or, for quality paper, the band system's
  // spawn value with its notification.
  if (MenuUpgradeSystem* upgrades = GetMenuUpgradeSystem()) upgrades->PerformUpgradeAction(Type());
}

CurrencyData* MenuUpgradeEntry::PaymentCurrency() {
  return ButtonType() == MenuUpgradeButtonType::Gold ? GoldCurrency() : MenuUpgradeButton::PaymentCurrency();
}

double MenuUpgradeEntry::GetCurrency() {
  const CurrencyData* currency = PaymentCurrency();
  return currency ? currency->Currency() : 0.0;
}

// The value is added with its sign as given.
void MenuUpgradeEntry::AddCurrency(float value) {
  if (CurrencyData* currency = PaymentCurrency())
    currency->AddCurrency(static_cast<double>(value), MenuUpgradeSystem::PaymentReason(Type()));
}

void MenuUpgrade_StorageArea::SendActionEvent() { StorageAreaUpgradeEvent::Create().Send(); }

CurrencyData* MenuUpgrade_StorageArea::PaymentCurrency() { return GoldCurrency(); }

double MenuUpgrade_StorageArea::GetCurrency() {
  const CurrencyData* gold = GoldCurrency();
  return gold ? gold->Currency() : 0.0;
}

void MenuUpgrade_StorageArea::AddCurrency(float value) {
  if (CurrencyData* gold = GoldCurrency())
    gold->AddCurrency(static_cast<double>(value), CurrencySenderType::MenuUpgrade_StorageArea_Spend);
}

}  // namespace presswork
