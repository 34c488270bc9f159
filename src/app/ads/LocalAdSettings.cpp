/*
 * Builds the ad settings from remote configuration, passing each field's code default as the
 * fallback for its key.
 */
#include "src/app/ads/LocalAdSettings.h"

#include "src/sdk/RemoteConfigMarker.h"

namespace presswork {

LocalAdSettings LocalAdSettings::FromRemoteConfig() {
  // The seed is not read from a key, so it keeps its default of 1.
  LocalAdSettings s;
  s.loadSeconds = RemoteConfigMarker(kLoadSecondsKey, s.loadSeconds).GetDouble();
  s.fillRate = RemoteConfigMarker(kFillRateKey, s.fillRate).GetDouble();
  s.displayFailRate = RemoteConfigMarker(kDisplayFailRateKey, s.displayFailRate).GetDouble();
  s.rewardAfterHidden = RemoteConfigMarker(kRewardAfterHiddenKey, s.rewardAfterHidden).GetBool();
  return s;
}

}  // namespace presswork
