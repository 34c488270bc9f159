#pragma once
// The look tiers of printed sheets and money rolls: each tier names the materials a sheet takes
// while its amount is at most the tier's threshold. Material names are looks the renderer maps;
// which of the three a sheet or roll applies depends on its kind.

#include <cstdint>
#include <string>
#include <vector>

namespace presswork {

struct CurrenyUpgradeData {
  float _amount = 0;  // the highest amount this tier covers
  std::string _material;
  std::string _additionalMeshMaterial;
  std::string _textMaterial;
};

struct CurrenyUpgradeDatas {
  // As authored; the order matters when no tier covers an amount.
  std::vector<CurrenyUpgradeData> upgradeDatas;
  // Indices into upgradeDatas by ascending _amount, equal amounts in authored order. Filled by
  // SortTiers() (the loader calls it); while it does not match upgradeDatas the lookup scans.
  std::vector<int32_t> sortedByAmount;

  // Sorts once, so that lookups allocate nothing and need no sorting.
  void SortTiers();
  // The tier with the lowest threshold at or above the amount (the first authored among equal
  // thresholds); past every threshold, or for NaN, the last tier as authored. An empty list
  // answers an empty tier.
  const CurrenyUpgradeData& GetDataByAmount(float amount) const;
};

}  // namespace presswork
