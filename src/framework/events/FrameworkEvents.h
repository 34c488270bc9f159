#pragma once
// The framework's event records that the game bridge to the publishing SDK sends or handles.
// The level events live with the level system (src/sdk/LevelEvents.h).

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// Start-up progress reached a new stage; raises the opening loading bar's limit.
struct SetGameOpenLoadingPercentageEvent : CustomEventOf<SetGameOpenLoadingPercentageEvent> {
  int32_t Percentage = 0;  // 0-100
  static SetGameOpenLoadingPercentageEvent Create(int32_t percentage) {
    SetGameOpenLoadingPercentageEvent e;
    e.Percentage = percentage;
    return e;
  }
};

// Asks whether a rewarded advert is ready.
struct IsRewardedAdReadyEvent : CustomEventOf<IsRewardedAdReadyEvent> {
  std::function<void(bool)> OnRewardedVideoReadyCallback;
  static IsRewardedAdReadyEvent Create(std::function<void(bool)> onRewardedVideoReady) {
    IsRewardedAdReadyEvent e;
    e.OnRewardedVideoReadyCallback = std::move(onRewardedVideoReady);
    return e;
  }
};

// Asks for an interstitial advert.
struct ShowInterstitialAdEvent : CustomEventOf<ShowInterstitialAdEvent> {
  static ShowInterstitialAdEvent Create() { return ShowInterstitialAdEvent(); }
};

// A caller asks for a rewarded advert. Only the completion pays the reward.
struct ShowRewardedVideoEvent : CustomEventOf<ShowRewardedVideoEvent> {
  std::string SenderName;
  std::function<void()> OnCompletedCallback;
  std::function<void()> OnFailedCallback;
  std::function<void()> OnSkipCallback;
  std::function<void()> OnEditorCallback;
  static ShowRewardedVideoEvent Create(std::string senderName, std::function<void()> onCompleted,
                                       std::function<void()> onFailed = {}, std::function<void()> onSkip = {},
                                       std::function<void()> onEditor = {}) {
    ShowRewardedVideoEvent e;
    e.SenderName = std::move(senderName);
    e.OnCompletedCallback = std::move(onCompleted);
    e.OnFailedCallback = std::move(onFailed);
    e.OnSkipCallback = std::move(onSkip);
    e.OnEditorCallback = std::move(onEditor);
    return e;
  }
};

}  // namespace presswork
