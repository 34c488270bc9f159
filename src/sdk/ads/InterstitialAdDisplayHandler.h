#pragma once
// Shows interstitials at the SDK's own pace, with the game's time scale at 0 until the advert
// is hidden or fails to display. The remote setting "is_inter_frequency_based" picks the pace:
// a time loop from the first touch ("first_inter_delay" seconds to the first request, with a
// notice five seconds before it, then one every "inter_frequency" seconds), or level loads
// ("level_based_inter_frequency" levels apart, counted from "level_based_inter_first_level").
// Every wait is in game time, so time inside full-screen adverts does not count. A request that
// finds no advert loaded asks for one and tries again every 2 s of game time until one shows.

#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineGroup.h"
#include "src/sdk/RemoteConfigMarker.h"
#include "src/sdk/ads/AdHooks.h"
#include "src/sdk/ads/AdLoadBackOff.h"
#include "src/sdk/ads/AdMediation.h"

namespace presswork {

struct AdvertFirstInputEvent;
struct LevelLoadedEvent;

class InterstitialAdDisplayHandler {
 public:
  static constexpr float kRetrySeconds = 2;
  static constexpr float kNoticeSeconds = 5;
  static constexpr const char* kDisplayedCountKey = "inter_displayed";

  // Reads its five remote settings now.
  explicit InterstitialAdDisplayHandler(IAdMediation& mediation);
  ~InterstitialAdDisplayHandler();
  InterstitialAdDisplayHandler(const InterstitialAdDisplayHandler&) = delete;
  InterstitialAdDisplayHandler& operator=(const InterstitialAdDisplayHandler&) = delete;

  void Initialize(std::string adUnitId);
  void DeInitialize();
  void Show();

  // The level rule: whether a load whose highest level index is this asks for an interstitial.
  static bool LevelRequests(int64_t highestLevelIndex, int64_t firstLevel, int64_t frequency);

  AdHooks& Hooks() { return hooks_; }
  bool HasInitialized() const { return _hasInitialized; }
  bool InterLoopStarted() const { return _interLoopStarted; }
  bool IsFrequencyBased() const { return _isFrequencyBased.GetBool(); }
  int WatchedInterstitialCountThisSession() const { return _watchedInterstitialCountThisSession; }
  int LoadRetryAttempt() const { return backOff_.Attempt(); }
  bool AdvertOnScreen() const { return onScreen_; }

 private:
  void RequestLoad();
  void OnFirstInput(AdvertFirstInputEvent& e);
  void OnLevelLoaded(LevelLoadedEvent& e);
  engine::Routine TimeLoop();
  engine::Routine ShowAgainLater();
  engine::Routine ShownCheck();
  void CancelShownCheck();
  void OnLoaded(const AdInfo& info);
  void OnLoadFailed(const AdInfo& info);
  void OnDisplayed(const AdInfo& info);
  void OnDisplayFailed(const AdInfo& info);
  void OnHidden(const AdInfo& info);
  void OnClicked(const AdInfo& info);
  void OnRevenuePaid(const AdInfo& info);

  IAdMediation& mediation_;
  AdCallbacks callbacks_;
  AdHooks hooks_;
  std::string _adUnitID;
  int _watchedInterstitialCountThisSession = 0;
  bool _hasInitialized = false;
  bool _interLoopStarted = false;
  bool listening_ = false;
  bool onScreen_ = false;
  RemoteConfigMarker _isFrequencyBased;
  RemoteConfigMarker _interFrequency;
  RemoteConfigMarker _firstInterDelay;
  RemoteConfigMarker _levelBasedInterFrequency;
  RemoteConfigMarker _levelBasedInterFirstLevel;
  AdLoadBackOff backOff_{"INTER"};
  engine::RoutineGroup loop_;
  engine::RoutineGroup retries_;
  engine::RoutineGroup shownCheck_;
};

}  // namespace presswork
