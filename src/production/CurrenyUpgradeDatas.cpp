#include "src/production/CurrenyUpgradeDatas.h"

#include <algorithm>

namespace presswork {

void CurrenyUpgradeDatas::SortTiers() {
  sortedByAmount.resize(upgradeDatas.size());
  for (size_t i = 0; i < upgradeDatas.size(); ++i) sortedByAmount[i] = static_cast<int32_t>(i);
  std::stable_sort(sortedByAmount.begin(), sortedByAmount.end(), [this](int32_t a, int32_t b) {
    return upgradeDatas[static_cast<size_t>(a)]._amount < upgradeDatas[static_cast<size_t>(b)]._amount;
  });
}

const CurrenyUpgradeData& CurrenyUpgradeDatas::GetDataByAmount(float amount) const {
  static const CurrenyUpgradeData kNone{};
  if (upgradeDatas.empty()) return kNone;
  if (sortedByAmount.size() == upgradeDatas.size()) {
    // The sorted thresholds: the first at or above the amount (none for NaN).
    const auto it = std::partition_point(sortedByAmount.begin(), sortedByAmount.end(), [&](int32_t i) {
      return !(amount <= upgradeDatas[static_cast<size_t>(i)]._amount);
    });
    if (it != sortedByAmount.end()) return upgradeDatas[static_cast<size_t>(*it)];
    return upgradeDatas.back();
  }
  // Not sorted (tiers made in code): the same answer by one pass, the strict < keeping the first
  // authored of equal thresholds.
  const CurrenyUpgradeData* best = nullptr;
  for (const CurrenyUpgradeData& tier : upgradeDatas)
    if (amount <= tier._amount && (!best || tier._amount < best->_amount)) best = &tier;
  return best ? *best : upgradeDatas.back();
}

}  // namespace presswork
