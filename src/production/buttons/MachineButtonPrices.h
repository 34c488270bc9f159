#pragma once
// The sustainable-machines discount on print machine prices: the price less its percentage,
// rounded half to even, never below 1. A price that was never set stays unaffordable.

#include "src/production/buttons/UnlockButton.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/MenuUpgradeValues.h"

namespace presswork {

inline float SustainableMachinesPrice(float price, MenuUpgradeSystem* menuUpgrades) {
  // The percentage of the largest float would overflow to infinity and reduce it to 1.
  if (price >= UnlockButton::kUnsetPrice) return price;
  return MenuUpgradeValues::ReducedPrice(price, menuUpgrades ? menuUpgrades->SustainableMachines_DecreaseValue() : 0);
}

}  // namespace presswork
