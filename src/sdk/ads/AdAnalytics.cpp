/*
 * Sends one analytics event under the caller's name, with the advert parameters that several
 * events share.
 */
#include "src/sdk/ads/AdAnalytics.h"

#include "src/sdk/analytics/Analytics.h"

namespace presswork {

void LogAdvertEvent(const char* name, const AdInfo& info, const std::string* source) {
  const std::string session = std::to_string(Analytics::SessionCount());
  // A null source leaves the "source" key out altogether; an empty string is still sent, because
  // only the pointer is tested.
  if (source)
    Analytics::Event(name, {{"source", *source},
                            {"session_count", session},
                            {"ad_network", info.networkName},
                            {"mediation", kAdMediationLabel},
                            {"revenue", info.revenue}});
  else
    Analytics::Event(name, {{"session_count", session},
                            {"ad_network", info.networkName},
                            {"mediation", kAdMediationLabel},
                            {"revenue", info.revenue}});
}

}  // namespace presswork
