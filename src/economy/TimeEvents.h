#pragma once
// The record the play-time system sends.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// Today is the remote-configured number of days (by day of the year) after the first login:
// the day to ask for a rating.
struct RateUsShowDayEvent : CustomEventOf<RateUsShowDayEvent> {
  static RateUsShowDayEvent Create() { return {}; }
};

}  // namespace presswork
