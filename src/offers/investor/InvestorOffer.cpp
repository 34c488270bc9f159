/*
 * Stateless helpers behind the investor's button: one picks the stored amount for a currency, one
 * turns income per second into an offered sum, and two build labels from a sprite tag and a
 * shortened number.
 */
#include "src/offers/investor/InvestorOffer.h"

#include <cmath>

#include "src/framework/NumberFormatting.h"

namespace presswork {

double InvestorOffer::ActiveAmount(CurrencyType active) const {
  switch (active) {
    case CurrencyType::Crypto: return crypto;
    case CurrencyType::ThirdCurrency: return thirdCurrency;
    case CurrencyType::FourthCurrency: return fourthCurrency;
    default: return money;
  }
}

double InvestorOfferedAmount(float perSecond, int factor) {
  // Rounding happens on the float, before it is widened to double. With a factor of 60, 0.375 per
  // second gives 22.5 and so 22, while 0.625 gives 37.5 and so 38.
  const float product = perSecond * static_cast<float>(factor);
  // nearbyint follows the default rounding mode, which sends ties to the even neighbour.
  return static_cast<double>(std::nearbyint(product));
}

std::string InvestorActiveCurrencyLabel(CurrencyType active, double amount) {
  const char* prefix = "<size=150%><sprite=1><size=100%> ";
  switch (active) {
    case CurrencyType::Crypto: prefix = "<size=150%><sprite=3><size=100%> "; break;
    case CurrencyType::ThirdCurrency: prefix = "<size=150%><sprite=6><size=100%> "; break;
    case CurrencyType::FourthCurrency: prefix = "<size=150%><sprite=7><size=100%> "; break;
    default: break;
  }
  return prefix + DoubleExtentions::AbbrivateNum(amount);
}

std::string InvestorGoldLabel(double amount) {
  return "<size=150%><sprite=2><size=100%> " + DoubleExtentions::AbbrivateNum(amount);
}

}  // namespace presswork
