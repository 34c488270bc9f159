#pragma once
// The offers' own notices between the HUD panel, its buttons and the offer pop-ups.

#include <cstdint>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// An offer started: the panel counts the time to its next pop-up from now.
struct ShowedOfferRewardedEvent : CustomEventOf<ShowedOfferRewardedEvent> {
  static ShowedOfferRewardedEvent Create() { return {}; }
};

// The speed pop-up's advert completed: the speed button starts its offer.
struct ClickSpeedOfferPopUpEvent : CustomEventOf<ClickSpeedOfferPopUpEvent> {
  static ClickSpeedOfferPopUpEvent Create() { return {}; }
};

// The income pop-up's advert completed: the income button starts its offer.
struct ClickIncomeOfferPopUpEvent : CustomEventOf<ClickIncomeOfferPopUpEvent> {
  static ClickIncomeOfferPopUpEvent Create() { return {}; }
};

// The free speed pop-up was claimed: a speed offer of that many seconds, without an advert.
struct FreeSpeedOfferEvent : CustomEventOf<FreeSpeedOfferEvent> {
  int32_t FreeSpeedDuration = 0;
  static FreeSpeedOfferEvent Create(int32_t seconds) {
    FreeSpeedOfferEvent e;
    e.FreeSpeedDuration = seconds;
    return e;
  }
};

}  // namespace presswork
