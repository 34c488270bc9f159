/*
 * Connects the SDK's advert requests, which arrive as events, to one display handler per advert
 * format. Initialize subscribes first, starts the mediation service and suspends until
 * OnServiceStarted sets the flag it waits on, and only then builds the handlers. Until that point
 * the handler pointers are null, so each request method checks its own before use. DeInitialize
 * undoes both halves: the subscriptions, then the handlers.
 */
#include "src/sdk/ads/RevenuePackage.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/routine/Awaitables.h"
#include "src/framework/events/EventManager.h"
#include "src/sdk/SdkEvents.h"
#include "src/sdk/ads/AdLog.h"

namespace presswork {

RevenuePackage::RevenuePackage(IAdMediation& mediation, RevenueData data)
    : mediation_(mediation), data_(std::move(data)) {
  LogAdvertisement("Revenue package decleared with priority " + std::to_string(kPriority));
}

RevenuePackage::~RevenuePackage() { RemoveRequestListeners(); }

engine::Task<> RevenuePackage::Initialize() {
  LogAdvertisement("Revenue package initialization started");
  ListenRequests();
  // Set before the service is started because OnServiceStarted passes it on as the user consent,
  // whether that callback comes during the call below or later.
  _attEnabled = true;
  mediation_.Initialize(data_.sdkKey, true, [this] { OnServiceStarted(); });
  if (data_.debug) LogAdvertisement("Advertisement debug mode activated");
  co_await engine::WaitUntil([this] { return _isInitialized; });
  interstitial_ = std::make_unique<InterstitialAdDisplayHandler>(mediation_);
  interstitial_->Initialize(data_.interstitialUnit);
  rewarded_ = std::make_unique<RewardedAdDisplayHandler>(mediation_);
  rewarded_->Initialize(data_.rewardedUnit);
  banner_ = std::make_unique<BannerAdDisplayHandler>(mediation_);
  banner_->Initialize(data_.bannerUnit);
  mrec_ = std::make_unique<MrecAdDisplayHandler>(mediation_);
  mrec_->Initialize(data_.mrecUnit);
  // The forced update check joins here once it is built.
  LogAdvertisement("Revenue package initialization completed");
}

void RevenuePackage::DeInitialize() {
  RemoveRequestListeners();
  // A handler is null here if Initialize never got past its wait for the service.
  if (interstitial_) interstitial_->DeInitialize();
  if (rewarded_) rewarded_->DeInitialize();
  if (banner_) banner_->DeInitialize();
  if (mrec_) mrec_->DeInitialize();
}

void RevenuePackage::OnServiceStarted() {
  _isInitialized = true;
  mediation_.SetHasUserConsent(_attEnabled);
  LogAdvertisement(std::string("MAX SDK initiailized, has user content : ") +
                   (mediation_.HasUserConsent() ? "True" : "False"));
  // Only the last id given before the start is kept: after "a" and then "b", the service receives
  // just "b".
  if (!_cachedExternalId.empty()) mediation_.SetUserId(_cachedExternalId);
}

void RevenuePackage::SetExternalId(const std::string& externalId) {
  if (_isInitialized) mediation_.SetUserId(externalId);
  else _cachedExternalId = externalId;
}

void RevenuePackage::ListenRequests() {
  // The flag makes a repeated call harmless, so each handler is registered once.
  if (listening_) return;
  listening_ = true;
  EventManager::RegisterHandler(this, &RevenuePackage::OnRewardedRequested);
  EventManager::RegisterHandler(this, &RevenuePackage::OnInterRequested);
  EventManager::RegisterHandler(this, &RevenuePackage::OnBannerRequested);
  EventManager::RegisterHandler(this, &RevenuePackage::OnMRecRequested);
}

void RevenuePackage::RemoveRequestListeners() {
  // Reached from both DeInitialize and the destructor; the second call finds the flag cleared.
  // Once the engine is gone, EventManager is not touched.
  if (!listening_ || !engine::Engine::Exists()) return;
  listening_ = false;
  EventManager::UnregisterHandler(this, &RevenuePackage::OnRewardedRequested);
  EventManager::UnregisterHandler(this, &RevenuePackage::OnInterRequested);
  EventManager::UnregisterHandler(this, &RevenuePackage::OnBannerRequested);
  EventManager::UnregisterHandler(this, &RevenuePackage::OnMRecRequested);
}

void RevenuePackage::OnRewardedRequested(ZephelOnRewardedRequestedEvent& e) {
  if (rewarded_) rewarded_->Show(e.cause, e.onSuccess, e.onFail, e.onSkip);
  else if (e.onFail) e.onFail();
}

// Unlike a rewarded request, this one has no failure callback to run, so before the handler exists
// it is simply dropped. Banner and MRec requests behave the same way.
void RevenuePackage::OnInterRequested(ZephelOnInterRequestedEvent&) {
  if (interstitial_) interstitial_->Show();
}

void RevenuePackage::OnBannerRequested(ZephelOnBannerRequestedEvent&) {
  if (banner_) banner_->Show();
}

void RevenuePackage::OnMRecRequested(ZephelOnMRecRequestedEvent&) {
  if (mrec_) mrec_->Show();
}

}  // namespace presswork
