#pragma once
// The offer of the income earned while the game was closed: the active currency's amount and
// the gold amount, claimed once plainly or, after a rewarded advert, times the remote factor
// offlineEarningEarnValueFactor. Amounts under 1000 are shown and paid as whole numbers.
//
// Whichever claim comes first pays once and closes the pop-up: the plain one at the tap, the
// rewarded one when its advert completes. Until then the other claim stays open, so a rewarded
// advert that never answers still leaves the plain claim; after it every claim pays nothing.
// The rewarded claim is only there while a rewarded advert can be served; the plain claim then
// stands alone in the middle.

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "src/app/windows/BasePopUp.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

class CurrencySystem;
class FrameworkSystem;
class OfflineEarningSystem;
class RemoteConfigurationSystem;

class OfflineEarningPopUp : public BasePopUp {
 public:
  static constexpr float kContentsAppearSeconds = 0.3f;
  static constexpr const char* kRewardedSenderName = "popup_offline_earning";

  static constexpr float kPairedClaimX = 0.27f;    // the plain claim's anchor beside the rewarded one
  static constexpr float kRewardedClaimX = 0.73f;
  static constexpr float kAloneClaimX = 0.5f;

  // The claim buttons' rectangles let the pop-up show the rewarded one only while an advert can
  // be served.
  OfflineEarningPopUp(engine::Text* activeCurrencyEarnValueText, engine::Text* goldEarnValueText,
                      engine::Text* claimButtonText, engine::Text* rewardedButtonText,
                      engine::RectTransform* plainClaimButton = nullptr,
                      engine::RectTransform* rewardedClaimButton = nullptr);

  // Under 1000: the whole part; from 1000 up: unchanged.
  static float TruncateSmallAmount(float amount);

  void ClaimButton();
  void RewardClaimButton();
  void OnCompletedCallback();
  void ClaimOfflineEarn(float factor);
  bool Claimed() const { return claimed_; }
  // The active currency's amount: crypto, third or fourth while one of them is active, else Money.
  float GetEarningAmount(const CurrencySystem& currencySystem) const;
  float GoldEarningAmount() const { return goldEarningAmountValue; }

  // Follows the advert readiness: the rewarded claim comes and goes with it.
  void Update() override;

 protected:
  void Initialize() override;
  engine::Routine AppearProgress() override;

 private:
  RemoteConfigurationSystem* RemoteConfiguration();
  int32_t EarnValueFactor();
  // Pays factor times the amounts unless a claim was made, then closes the pop-up.
  void ClaimOnce(float factor);
  bool RewardedReady();
  void ShowRewardedClaim(bool shown);

  engine::Ref<engine::Text> _activeCurrencyEarnValueText;
  engine::Ref<engine::Text> goldEarnValueText;
  engine::Ref<engine::Text> claimButtonText;
  engine::Ref<engine::Text> rewardedButtonText;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<FrameworkSystem> _frameworkSystem;
  engine::Ref<engine::RectTransform> plainClaimButton_;
  engine::Ref<engine::RectTransform> rewardedClaimButton_;
  float moneyEarningAmountValue = 500;
  float goldEarningAmountValue = 500;
  float cryptoEarningAmountValue = 500;
  float thirdEarningAmountValue = 500;
  float fourthEarningAmountValue = 500;
  bool claimed_ = false;
};

// The pop-up's template for the pop-up system: "Contents" holding "ActiveCurrencyEarnText",
// "GoldEarnText", "ClaimButton" ("ClaimButtonText") and "RewardedClaimButton"
// ("RewardedClaimButtonText", with the skip-ticket mark), over a tap-to-close "Background".
WindowTemplate OfflineEarningPopUpTemplate();

}  // namespace presswork
