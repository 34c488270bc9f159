#pragma once
// The game's tuning values for offers, the investor, rate-us and the rewarded buttons. Plain
// code defaults: nothing changes them at run time, though every value may be set. Durations
// are in seconds. Several values have no reader in the game and are kept with the rest.

#include <cstdint>

#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class RemoteConfigurationSystem : public BaseSystem<RemoteConfigurationSystem> {
 public:
  int32_t RateUsLevel = 1;                      // not read
  int32_t interstitialFrequency = 120;          // not read
  int32_t interstitialFrequencyFirstTime = 180; // not read
  int32_t speedOfferButtonEnableDuration = 0;
  int32_t incomeOfferButtonEnableDuration = 0;
  int32_t speedOfferButtonEnableMachineCount = 0;
  int32_t incomeOfferButtonEnableMachineCount = 0;
  int32_t rateUsTargetOpenedPressMachineCount = 3;
  int32_t rateUsTargetOpenedDay = 1;
  int32_t freeRewardedOfferPopupShowDelay = 10;
  int32_t rewardedOfferPopUpRewardedButtonTimeTreshold = 150;
  int32_t rewardedOfferPopUpInterTimeTreshold = 10;
  int32_t offlineEarningEarnValueFactor = 3;
  int32_t machineUpgradeRewardedWaitTime = 180;  // not read
  int32_t offerPopupCloseButtonEnableTreshold = 2;
  int32_t menuUpgradeRewardedButtonDelayTime = 2;
  int32_t investorActiveTime = 60;
  int32_t investorDeactiveTime = 300;
  int32_t investorEarnValueFactor = 60;
  int32_t machineRewardedButtonTriggerDuration = 5;
  int32_t machineRewardedButtonDisableDuration = 15;
  int32_t constructionRewardedButtonTriggerDuration = 5;
  int32_t constructionRewardedButtonDisableDuration = 15;
  int32_t currencyPerSecondSendDuration = 10;
  int32_t cumulativeCurrencySendDuration = 10;
  float interstitialPopupShowDuration = 2;  // not read
};

}  // namespace presswork
