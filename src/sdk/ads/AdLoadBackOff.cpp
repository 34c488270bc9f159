/*
 * Delays each advert load in a routine of its own, waiting longer as attempts add up.
 */
#include "src/sdk/ads/AdLoadBackOff.h"

#include <algorithm>
#include <cmath>

#include "src/sdk/ads/AdLog.h"

namespace presswork {

float AdLoadBackOff::DelaySeconds(int attempt) {
  // Attempt 3 waits 2^3 = 8 s.
  return std::ldexp(1.0f, std::clamp(attempt, 0, kMostDoublings));
}

void AdLoadBackOff::Request(std::function<void()> load) {
  // The delay is fixed here, so requests made before a wait ends get the same one.
  waits_.Start(WaitThenLoad(DelaySeconds(attempt_), std::move(load)));
}

engine::Routine AdLoadBackOff::WaitThenLoad(float seconds, std::function<void()> load) {
  co_await engine::WaitForSecondsRealtime(seconds);
  ++attempt_;
  LogAdvertisement(logPrefix_ + " AD ASYNC LOAD ATTEMPT. NEXT CALL IN " +
                   std::to_string(static_cast<long>(std::lround(seconds * 1000))) + " MILISECS");
  if (load) load();
}

}  // namespace presswork
