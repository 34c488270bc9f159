#pragma once
// What the investor offers: about a minute of the factory's income in each currency, from the
// per-second estimate, and the labels its button shows for them.

#include <string>

#include "src/economy/CurrencyType.h"

namespace presswork {

struct InvestorOffer {
  double money = 0;
  double gold = 0;
  double crypto = 0;
  double thirdCurrency = 0;
  double fourthCurrency = 0;

  // The amount offered in the active currency: crypto, third or fourth while one of them is
  // active, Money otherwise.
  double ActiveAmount(CurrencyType active) const;
};

// round-half-to-even(perSecond x factor), the product taken in single precision.
double InvestorOfferedAmount(float perSecond, int factor);

// "<size=150%><sprite=N><size=100%> " with the active currency's sprite, then the abbreviated
// amount; and the same for gold.
std::string InvestorActiveCurrencyLabel(CurrencyType active, double amount);
std::string InvestorGoldLabel(double amount);

}  // namespace presswork
