#pragma once
// The SDK's revenue package: it starts the ad mediation service, then the four advert handlers
// (interstitial, rewarded, banner, MRec), and answers the SDK's advert requests with them. The
// handlers are made once the service has started, so the interstitial's remote settings are
// read after the remote values were fetched; a rewarded request before that is answered with
// its failure.

#include <memory>
#include <string>

#include "engine/routine/Task.h"
#include "src/sdk/ads/AdMediation.h"
#include "src/sdk/ads/BannerAdDisplayHandler.h"
#include "src/sdk/ads/InterstitialAdDisplayHandler.h"
#include "src/sdk/ads/RewardedAdDisplayHandler.h"
#include "src/sdk/core/IZephelPackage.h"

namespace presswork {

struct ZephelOnBannerRequestedEvent;
struct ZephelOnInterRequestedEvent;
struct ZephelOnMRecRequestedEvent;
struct ZephelOnRewardedRequestedEvent;

// The revenue data asset: the mediation key and the Android ad units.
struct RevenueData {
  std::string sdkKey = "presswork-house";
  std::string interstitialUnit = "house-interstitial";
  std::string rewardedUnit = "house-rewarded";
  std::string bannerUnit = "house-banner";
  std::string mrecUnit = "house-mrec";
  bool verboseLog = false;
  bool debug = false;
};

class RevenuePackage final : public IZephelPackage {
 public:
  static constexpr int kPriority = 2;

  explicit RevenuePackage(IAdMediation& mediation, RevenueData data = {});
  ~RevenuePackage() override;

  int Priority() const override { return kPriority; }
  engine::Task<> Initialize() override;
  void DeInitialize() override;

  // The mediation user id: applied at once once the service has started, else kept for then.
  void SetExternalId(const std::string& externalId);

  bool MediationStarted() const { return _isInitialized; }
  // Null until the service has started.
  InterstitialAdDisplayHandler* Interstitial() { return interstitial_.get(); }
  RewardedAdDisplayHandler* Rewarded() { return rewarded_.get(); }
  BannerAdDisplayHandler* Banner() { return banner_.get(); }
  MrecAdDisplayHandler* Mrec() { return mrec_.get(); }

 private:
  void ListenRequests();
  void RemoveRequestListeners();
  void OnServiceStarted();
  void OnRewardedRequested(ZephelOnRewardedRequestedEvent& e);
  void OnInterRequested(ZephelOnInterRequestedEvent& e);
  void OnBannerRequested(ZephelOnBannerRequestedEvent& e);
  void OnMRecRequested(ZephelOnMRecRequestedEvent& e);

  IAdMediation& mediation_;
  RevenueData data_;
  bool _isInitialized = false;
  bool _attEnabled = false;
  bool listening_ = false;
  std::string _cachedExternalId;
  std::unique_ptr<InterstitialAdDisplayHandler> interstitial_;
  std::unique_ptr<RewardedAdDisplayHandler> rewarded_;
  std::unique_ptr<BannerAdDisplayHandler> banner_;
  std::unique_ptr<MrecAdDisplayHandler> mrec_;
};

}  // namespace presswork
