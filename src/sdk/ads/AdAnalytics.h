#pragma once
// The advert analytics parameters shared by several events.

#include <string>

#include "src/sdk/ads/AdMediation.h"

namespace presswork {

// The attribution service's name of the mediation network, as the events carry it.
inline constexpr const char* kAdMediationLabel = "AppsFlyerAdRevenueMediationNetworkTypeApplovinMax";

// "session_count", "ad_network", "mediation", "revenue", after "source" when one is given.
void LogAdvertEvent(const char* name, const AdInfo& info, const std::string* source = nullptr);

}  // namespace presswork
