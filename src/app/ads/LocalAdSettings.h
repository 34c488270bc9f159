#pragma once
// How the local ad service behaves, from remote configuration (and so from the drivers'
// --remote-config files): how long a load takes, how often one fills, how often a show fails
// to display, and in which order a rewarded advert reports its reward and its hide.

#include <cstdint>

namespace presswork {

struct LocalAdSettings {
  static constexpr const char* kLoadSecondsKey = "local_ads_load_seconds";
  static constexpr const char* kFillRateKey = "local_ads_fill_rate";
  static constexpr const char* kDisplayFailRateKey = "local_ads_display_fail_rate";
  static constexpr const char* kRewardAfterHiddenKey = "local_ads_reward_after_hidden";

  double loadSeconds = 1;       // real seconds from a load to its answer
  double fillRate = 1;          // share of loads that bring an advert
  double displayFailRate = 0;   // share of shows that fail to display
  bool rewardAfterHidden = false;
  uint32_t seed = 1;            // the draws of fill and display failure replay from it

  // The code defaults, overridden by the remote values that were fetched.
  static LocalAdSettings FromRemoteConfig();
};

}  // namespace presswork
