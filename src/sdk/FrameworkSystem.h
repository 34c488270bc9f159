#pragma once
// The game bridge to the publishing SDK: forwards the game's advert requests on the event bus
// to the SDK as its request events, requests the banner once the game has started, remembers
// when the last interstitial was displayed, and reports loading progress while it starts.
// Whether a rewarded advert can be offered is the installed advert source's answer; without one,
// none can.

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class IRewardedAdSource;
struct LevelLoadedEvent;
struct ShowInterstitialAdEvent;
struct ShowRewardedVideoEvent;

class FrameworkSystem : public BaseSystem<FrameworkSystem> {
 public:
  // Reports 25, 40, 60 and 80 per cent of the opening load, listens to the game's requests,
  // and 0.5 s of game time later requests the banner and starts watching interstitials.
  void Initialize() override;
  void DeInitialize() override;
  void OnDestroy() override;
  // The desktop debugging shortcut: F5 requests an interstitial.
  void Update() override;

  bool IsRewardedReady() const;
  // The advert source (not owned) that answers IsRewardedReady, or null. Whoever installs one
  // removes it before it goes away.
  void SetRewardedAdSource(const IRewardedAdSource* source) { rewardedAdSource_ = source; }
  // Game time of the last interstitial display; 0 until one is displayed.
  float LastTimeInterstitialShown() const { return _lastTimeInterIsShown; }

  int32_t CurrentLevelIndex() const { return currentLevelIndex; }
  int32_t HighestLevelNumber() const { return highestLevelNumber; }
  const std::string& LevelName() const { return levelName; }

  static constexpr float kBannerDelaySeconds = 0.5f;

 private:
  engine::Routine ShowBannerWhenStarted();
  void ListenEvents();
  void RemoveEventListeners();
  void OnLevelLoaded(LevelLoadedEvent& e);
  void OnShowInterstitialAd(ShowInterstitialAdEvent& e);
  void OnShowRewardedVideo(ShowRewardedVideoEvent& e);
  void OnInterstitialShown();
  void OnShowBanner();
  void StopWatchingInterstitials();

  int32_t currentLevelIndex = 0;
  int32_t highestLevelNumber = 0;
  std::string levelName;
  float _lastTimeInterIsShown = 0;
  engine::RoutineHandle bannerRoutine_;
  engine::Signal<>::Token interstitialShownToken_ = 0;
  const IRewardedAdSource* rewardedAdSource_ = nullptr;
};

}  // namespace presswork
