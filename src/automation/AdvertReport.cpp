/*
 * Writes a snapshot of adverts and offers into the caller's state object, reading live scene
 * objects without changing them. Missing objects become null or false, so the same top-level keys
 * are present on every call.
 */
#include "src/automation/AdvertReport.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Find.h"
#include "src/app/ads/HouseAdverts.h"
#include "src/app/ads/LocalAdService.h"
#include "src/offers/RewardedOfferButton.h"
#include "src/offers/RewardedPanel.h"
#include "src/sdk/ads/AdvertEvents.h"

namespace presswork::automation {

namespace {

double Round(double v) { return std::round(v * 1000) / 1000; }

// A missing button becomes JSON null, which a reader can tell from a button that exists but is not
// shown.
nlohmann::json OfferJson(const RewardedOfferButton* button) {
  if (!button) return nullptr;
  return {{"shown", button->Shown()},
          {"enabled", button->ButtonEnabled()},
          {"running", button->OfferRunning()},
          {"secondsLeft", Round(button->OfferSecondsLeft())},
          {"nextDuration", button->OfferDuration()}};
}

}  // namespace

void ReportAdverts(nlohmann::json& state) {
  const LocalAdService* service = engine::FindObjectOfType<LocalAdService>();
  const HouseAdvert* advert = service ? service->ShownAdvert() : nullptr;
  // Both branches are spelled out as json because the conditional needs one common type.
  state["advert"] = advert ? nlohmann::json{{"format", advert->Kind()},
                                            {"secondsLeft", Round(advert->SecondsLeft())},
                                            {"closable", advert->Closable()}}
                           : nlohmann::json(nullptr);
  state["banner"] = service && service->BannerShown();
  // Asked apart from the service, so it is reported even when no service was found.
  state["fullScreenAdvert"] = FullScreenAdvertShowing();
  const RewardedPanel* panel = engine::FindObjectOfType<RewardedPanel>();
  state["offers"] = {{"speed", OfferJson(panel ? panel->SpeedButton() : nullptr)},
                     {"income", OfferJson(panel ? panel->IncomeButton() : nullptr)}};
}

}  // namespace presswork::automation
