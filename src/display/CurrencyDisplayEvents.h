#pragma once
// The event records of the heads-up display and the time wrap.

#include <chrono>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// The per-second estimate of every production currency, sent at the remote interval.
struct CurrencyPerSecondSendEvent : CustomEventOf<CurrencyPerSecondSendEvent> {
  float MoneyPerSecond = 0;
  float GoldPerSecond = 0;
  float CryptoPerSecond = 0;
  float ThirdCurrencyPerSecond = 0;
  float FourthCurrenyPerSecond = 0;
  static CurrencyPerSecondSendEvent Create(float money, float gold, float crypto, float third, float fourth) {
    CurrencyPerSecondSendEvent e;
    e.MoneyPerSecond = money;
    e.GoldPerSecond = gold;
    e.CryptoPerSecond = crypto;
    e.ThirdCurrencyPerSecond = third;
    e.FourthCurrenyPerSecond = fourth;
    return e;
  }
};

// A time wrap was used: running town timers shorten by the span.
struct TimeWrapUsedEvent : CustomEventOf<TimeWrapUsedEvent> {
  std::chrono::seconds TimeSpan{0};
  static TimeWrapUsedEvent Create(std::chrono::seconds span) {
    TimeWrapUsedEvent e;
    e.TimeSpan = span;
    return e;
  }
};

}  // namespace presswork
