#pragma once
// The authored data of the wallet, read from data/economy/Currencies.json and checked once at
// start. A bad file is reported with its path, the field and the reason.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/economy/CommonData.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/UpgradableCurrencySizeData.h"

namespace presswork {

struct EconomyData {
  std::shared_ptr<const CommonData> commonData = std::make_shared<CommonData>();
  std::vector<CurrencyAsset> currencies;  // one per wallet currency, in authored order
  UpgradableCurrencySizeData upgradableCurrencySizeData;
};

struct EconomyDataResult {
  std::optional<EconomyData> data;
  std::string error;  // "<path>: <field>: <reason>", empty on success
};

// Reads "<root>/economy/Currencies.json".
EconomyDataResult LoadEconomyData(const std::string& root);
// Reads one file of that layout.
EconomyDataResult LoadEconomyDataFile(const std::string& path);

}  // namespace presswork
