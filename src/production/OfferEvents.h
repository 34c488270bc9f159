#pragma once
// The rewarded offers' start and end notices: the speed offer halves the production tick, the
// income offer doubles every credit of the production line.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

struct RewardedSpeedOfferEnableEvent : CustomEventOf<RewardedSpeedOfferEnableEvent> {
  static RewardedSpeedOfferEnableEvent Create() { return {}; }
};
struct RewardedSpeedOfferDisableEvent : CustomEventOf<RewardedSpeedOfferDisableEvent> {
  static RewardedSpeedOfferDisableEvent Create() { return {}; }
};
struct RewardedIncomeOfferEnableEvent : CustomEventOf<RewardedIncomeOfferEnableEvent> {
  static RewardedIncomeOfferEnableEvent Create() { return {}; }
};
struct RewardedIncomeOfferDisableEvent : CustomEventOf<RewardedIncomeOfferDisableEvent> {
  static RewardedIncomeOfferDisableEvent Create() { return {}; }
};

}  // namespace presswork
