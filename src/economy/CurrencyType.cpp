/*
 * Maps currency kinds to names and back through one table indexed by the enumerator's integer
 * value, so the names must stay in enumeration order.
 */
#include "src/economy/CurrencyType.h"

namespace presswork {
namespace {
constexpr std::string_view kNames[kCurrencyTypeCount] = {
    "Money",       "Gold",          "Trophy",    "SkipTicket", "Diamond",        "Crypto",
    "GoldCrypto", "ThirdCurrency", "ThirdGold", "Population", "FourthCurrency", "FourthGold"};
}  // namespace

std::string_view CurrencyTypeName(CurrencyType type) {
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < kCurrencyTypeCount ? kNames[i] : std::string_view("Unknown");
}

// Matching is case-sensitive: "Gold" is found, "gold" gives nullopt.
std::optional<CurrencyType> CurrencyTypeFromName(std::string_view name) {
  for (int32_t i = 0; i < kCurrencyTypeCount; ++i)
    if (kNames[i] == name) return static_cast<CurrencyType>(i);
  return std::nullopt;
}

}  // namespace presswork
