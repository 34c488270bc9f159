#pragma once
// A time wrap credits at once what the factory would earn in a span of time: Money and Gold at
// the per-second estimate's Money and Gold rates (Money whatever the active currency), each
// flying in from a sender point to its panel. Created per use by the marketplace's item.

#include <chrono>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace presswork {

class CurrencySystem;
class OfflineEarningSystem;

class TimeWrapHandler {
 public:
  void AddMoneyTimeWrap(std::chrono::seconds timeSpan, engine::Vector3 senderPos);
  void AddGoldTimeWrap(std::chrono::seconds timeSpan, engine::Vector3 senderPos);

  // The whole purchase but the diamond price: Money from the right of the main canvas's
  // centre, Gold from its left, then TimeWrapUsedEvent. Answers the canvas point used.
  engine::Vector3 UseTimeWrap(std::chrono::seconds timeSpan);

  // The main canvas's world position (its centre, in screen pixels), where rewards fly from.
  static engine::Vector3 MainCanvasPosition();

  static constexpr float kSenderOffset = 100;

 private:
  OfflineEarningSystem* Offline();
  CurrencySystem* Wallet();

  engine::Ref<OfflineEarningSystem> _offlineEarningSystem;
  engine::Ref<CurrencySystem> _currencySystem;
};

}  // namespace presswork
