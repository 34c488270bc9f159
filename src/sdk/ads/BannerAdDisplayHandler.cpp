/*
 * Ties the mediation service's banner and MRec callbacks to the hooks, the log and the revenue
 * reports. Initialize fills the callbacks and registers them; after that a failed load goes back
 * through RequestLoad and its back-off, while a successful one resets the count. Show and Hide
 * pass straight to the service, and DeInitialize withdraws the callbacks and drops waiting loads.
 */
#include "src/sdk/ads/BannerAdDisplayHandler.h"

#include <utility>

#include "src/sdk/ads/AdAnalytics.h"
#include "src/sdk/ads/AdLog.h"
#include "src/sdk/ads/AdRevenue.h"
#include "src/sdk/analytics/Analytics.h"

namespace presswork {

// The service's callbacks are taken back by DeInitialize; the service may be gone by now.
BannerAdDisplayHandler::~BannerAdDisplayHandler() = default;

void BannerAdDisplayHandler::Initialize(std::string adUnitId) {
  _adUnitID = std::move(adUnitId);
  // Each callback captures this, so the handler must stay alive until DeInitialize takes them back
  // from the service.
  callbacks_.loaded = [this](const AdInfo&) {
    LogAdvertisement("BANNER AD LOADED");
    backOff_.Reset();
    hooks_.loaded.Emit();
  };
  callbacks_.loadFailed = [this](const AdInfo&) {
    LogAdvertisement("BANNER AD LOAD FAILED");
    // The count rose when the failed load was sent, so the first failure after start-up waits 2 s,
    // the next 4 s, and so on up to 64 s.
    RequestLoad();
    hooks_.loadFailed.Emit();
  };
  callbacks_.clicked = [this](const AdInfo&) {
    LogAdvertisement("BANNER AD CLICKED");
    hooks_.clicked.Emit();
  };
  callbacks_.revenuePaid = [this](const AdInfo& info) {
    LogAdvertisement("BANNER AD REVENUE PAID");
    AdRevenue::Report(info.networkName, info.revenue, {{"ad_unit", info.adUnitIdentifier}, {"ad_type", info.adFormat}});
    LogAdvertEvent("banner_revenue", info);
    hooks_.revenuePaid.Emit(info);
  };
  callbacks_.collapsed = [this](const AdInfo&) {
    LogAdvertisement("BANNER AD COLLAPSED");
    hooks_.collapsed.Emit();
  };
  callbacks_.expanded = [this](const AdInfo&) {
    LogAdvertisement("BANNER AD EXPANDED");
    hooks_.expanded.Emit();
  };
  mediation_.SetCallbacks(AdFormat::Banner, &callbacks_);
  // With the count at 0 this load goes out 1 s later, not at once.
  RequestLoad();
  _hasInitialized = true;
}

void BannerAdDisplayHandler::DeInitialize() {
  mediation_.SetCallbacks(AdFormat::Banner, nullptr);
  // A waiting load holds this and would still reach the service after the callbacks are withdrawn.
  backOff_.StopAll();
  _hasInitialized = false;
}

void BannerAdDisplayHandler::RequestLoad() {
  backOff_.Request([this] { mediation_.Load(AdFormat::Banner, _adUnitID); });
}

void BannerAdDisplayHandler::Show() {
  if (!_hasInitialized) return;
  LogAdvertisement("Banner requested");
  // callbacks_.displayed is left empty for the banner, so this hook means that Show was called,
  // not that the service confirmed a display.
  hooks_.displayed.Emit();
  mediation_.Show(AdFormat::Banner, _adUnitID);
  Analytics::Event("banner_shown");
}

void BannerAdDisplayHandler::Hide() {
  if (_hasInitialized) mediation_.Hide(AdFormat::Banner, _adUnitID);
}

MrecAdDisplayHandler::~MrecAdDisplayHandler() = default;

void MrecAdDisplayHandler::Initialize(std::string adUnitId) {
  _adUnitID = std::move(adUnitId);
  callbacks_.loaded = [this](const AdInfo&) {
    LogAdvertisement("MRec ad loaded");
    backOff_.Reset();
    hooks_.loaded.Emit();
  };
  callbacks_.loadFailed = [this](const AdInfo&) {
    LogAdvertisement("MRec ad load failed");
    RequestLoad();
    hooks_.loadFailed.Emit();
  };
  callbacks_.clicked = [this](const AdInfo&) {
    LogAdvertisement("MRec ad clicked");
    hooks_.clicked.Emit();
  };
  callbacks_.revenuePaid = [this](const AdInfo& info) {
    LogAdvertisement("MRec ad revenue paid");
    hooks_.revenuePaid.Emit(info);
    // Counts revenue callbacks, not Show calls. It rises after the hook, so listeners still read
    // the old count, while the first report carries 1.
    ++_displayedMrecCountThisSession;
    AdRevenue::Report(info.networkName, info.revenue,
                      {{"mrec_count_in_session", std::to_string(_displayedMrecCountThisSession)},
                       {"session_count", std::to_string(Analytics::SessionCount())}});
  };
  callbacks_.collapsed = [this](const AdInfo&) {
    LogAdvertisement("MRec ad collapsed");
    hooks_.collapsed.Emit();
  };
  callbacks_.expanded = [this](const AdInfo&) {
    LogAdvertisement("MRec ad expanded");
    hooks_.expanded.Emit();
  };
  mediation_.SetCallbacks(AdFormat::MRec, &callbacks_);
}

void MrecAdDisplayHandler::DeInitialize() {
  mediation_.SetCallbacks(AdFormat::MRec, nullptr);
  backOff_.StopAll();
}

void MrecAdDisplayHandler::RequestLoad() {
  backOff_.Request([this] { mediation_.Load(AdFormat::MRec, _adUnitID); });
}

// Initialize must come first, as it sets the unit id passed on here.
void MrecAdDisplayHandler::Show() {
  LogAdvertisement("MRec ad requested");
  hooks_.displayed.Emit();
  mediation_.Show(AdFormat::MRec, _adUnitID);
}

void MrecAdDisplayHandler::Hide() {
  mediation_.Hide(AdFormat::MRec, _adUnitID);
  LogAdvertisement("MRec ad hidden");
}

}  // namespace presswork
