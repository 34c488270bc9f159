#pragma once
// The wallet's event records.

#include "src/economy/CurrencyType.h"
#include "src/framework/events/CustomEvent.h"

namespace presswork {

// A wallet change with a sender other than None.
struct AddCurrencyEvent : CustomEventOf<AddCurrencyEvent> {
  CurrencyType currencyType = CurrencyType::Money;
  double addAmount = 0;
  double finalAmount = 0;  // the balance asked for (before the floor at zero)
  CurrencySenderType senderType = CurrencySenderType::None;
  static AddCurrencyEvent Create(CurrencyType currencyType, double addAmount, double finalAmount,
                                 CurrencySenderType senderType) {
    AddCurrencyEvent e;
    e.currencyType = currencyType;
    e.addAmount = addAmount;
    e.finalAmount = finalAmount;
    e.senderType = senderType;
    return e;
  }
};

// Periodic notice for observers of the cumulative totals.
struct CumulativeCurrencySendEvent : CustomEventOf<CumulativeCurrencySendEvent> {
  static CumulativeCurrencySendEvent Create() { return {}; }
};

// A currency turn begins: the floor is about to be rebuilt for the next currency. The screen is
// covered over it by whoever answers (the meta-change curtain of progression/).
struct CurrencyTurnStartingEvent : CustomEventOf<CurrencyTurnStartingEvent> {
  static CurrencyTurnStartingEvent Create() { return {}; }
};

// The active currency switched.
struct TurnActiveCurrencyEvent : CustomEventOf<TurnActiveCurrencyEvent> {
  CurrencyType FromCurrency = CurrencyType::Money;
  CurrencyType ToCurrency = CurrencyType::Money;
  static TurnActiveCurrencyEvent Create(CurrencyType from, CurrencyType to) {
    TurnActiveCurrencyEvent e;
    e.FromCurrency = from;
    e.ToCurrency = to;
    return e;
  }
};

// The sheet size of an upgraded currency, at start-up on one and at every switch.
struct AdjustUpgradedCurrencySizeEvent : CustomEventOf<AdjustUpgradedCurrencySizeEvent> {
  presswork::CurrencyType CurrencyType = presswork::CurrencyType::Money;
  float WidthLength = 0;
  float HeightLength = 0;
  float Thickness = 0;
  static AdjustUpgradedCurrencySizeEvent Create(presswork::CurrencyType type, float width, float height,
                                                float thickness) {
    AdjustUpgradedCurrencySizeEvent e;
    e.CurrencyType = type;
    e.WidthLength = width;
    e.HeightLength = height;
    e.Thickness = thickness;
    return e;
  }
};

// The stored-preferences key that tells the currency panels to show the premium currencies.
inline constexpr const char* kShowPremiumCurrencyKey = "Vantor.Systems.Currency.ShowPremiumCurrencyKey";

// The marketplace is about to show. Creating the record marks the premium currencies as shown.
struct ShowPremiumCurrencyEvent : CustomEventOf<ShowPremiumCurrencyEvent> {
  static ShowPremiumCurrencyEvent Create();
};

}  // namespace presswork
