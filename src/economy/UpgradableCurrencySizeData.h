#pragma once
// The size of one printed sheet per production currency. Authored; holds Money and every
// upgraded activable currency (the loader refuses data without them).

#include <map>

#include "src/economy/CurrencyType.h"

namespace presswork {

struct CurrencySizeData {
  float _width = 0;  // world units
  float _height = 0;
  float _thickness = 0;
};

using CurrencySizeDictionary = std::map<CurrencyType, CurrencySizeData>;

struct UpgradableCurrencySizeData {
  CurrencySizeDictionary _currencySizeDictionary;

  // The entry of the kind, or null.
  const CurrencySizeData* Find(CurrencyType type) const {
    auto it = _currencySizeDictionary.find(type);
    return it == _currencySizeDictionary.end() ? nullptr : &it->second;
  }
};

}  // namespace presswork
