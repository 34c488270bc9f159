#pragma once
// Shows rewarded adverts on request and answers each request once. A skip ticket in the wallet
// pays a request at once instead of an advert. Otherwise a loaded advert is shown with the
// game's time scale at 0, and the first of its reward or hidden callbacks decides the answer:
// the completion after a reward, the failure after a display failure or a hide without one.
// The time scale goes back to 1 when the request is answered.
//
// Two things the service allows are mended here so that no request is left without an answer
// and no watched advert goes unpaid: a request that finds no advert (or a handler not yet
// started, or an advert already on screen) is answered with its failure at once; and a hide
// that comes before the reward waits kLateRewardSeconds of real time for it before failing.
//
// It is also the game bridge's answer to whether a rewarded advert can be offered now.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineGroup.h"
#include "src/sdk/RewardedAdSource.h"
#include "src/sdk/ads/AdHooks.h"
#include "src/sdk/ads/AdLoadBackOff.h"
#include "src/sdk/ads/AdMediation.h"

namespace presswork {

class RewardedAdDisplayHandler final : public IRewardedAdSource {
 public:
  enum class RewardedState { Succeeded = 0, Failed = 1, Skipped = 2 };
  static constexpr float kLateRewardSeconds = 1.0f;

  explicit RewardedAdDisplayHandler(IAdMediation& mediation) : mediation_(mediation) {}
  ~RewardedAdDisplayHandler();
  RewardedAdDisplayHandler(const RewardedAdDisplayHandler&) = delete;
  RewardedAdDisplayHandler& operator=(const RewardedAdDisplayHandler&) = delete;

  void Initialize(std::string adUnitId);
  void DeInitialize();
  void Show(const std::string& source, std::function<void()> successCallback, std::function<void()> failCallback,
            std::function<void()> skipCallback);

  // A request now would be answered: a skip ticket is held or an advert is loaded.
  bool IsRewardedReady() const override;
  // The service holds a loaded advert for the unit.
  bool IsAdvertLoaded() const;

  AdHooks& Hooks() { return hooks_; }
  bool HasInitialized() const { return _hasInitialized; }
  bool Responded() const { return _responded; }
  bool AdvertOnScreen() const { return onScreen_; }
  RewardedState State() const { return _state; }
  const std::string& Source() const { return _source; }
  int WatchedRewardedCountThisSession() const { return _watchedRewardedCountThisSession; }
  int LoadRetryAttempt() const { return backOff_.Attempt(); }

 private:
  void RequestLoad();
  void Respond();
  engine::Routine RespondAfterLateReward();
  void OnLoaded(const AdInfo& info);
  void OnLoadFailed(const AdInfo& info);
  void OnDisplayed(const AdInfo& info);
  void OnDisplayFailed(const AdInfo& info);
  void OnHidden(const AdInfo& info);
  void OnClicked(const AdInfo& info);
  void OnReceivedReward(const AdInfo& info);

  IAdMediation& mediation_;
  AdCallbacks callbacks_;
  AdHooks hooks_;
  std::function<void()> successCallback;
  std::function<void()> failCallback;
  std::function<void()> skipCallback;
  RewardedState _state = RewardedState::Failed;
  std::string _adUnitID;
  std::string _source;
  bool _responded = true;
  bool _hasInitialized = false;
  bool onScreen_ = false;
  int _watchedRewardedCountThisSession = 0;
  AdLoadBackOff backOff_{"REWARDED"};
  engine::RoutineGroup lateReward_;
};

}  // namespace presswork
