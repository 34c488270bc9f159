#pragma once
// The offers' pop-ups. The speed and income pop-ups offer their boost for a rewarded advert
// ("popup_speed", "popup_income"): the claim asks for the advert and closes the pop-up, and
// only the advert's completion starts the offer on its HUD button; the close button ("no
// thanks") appears offerPopupCloseButtonEnableTreshold seconds after the pop-up opened. The
// free speed pop-up of the first session gives a 20 s speed offer on its claim, without an
// advert. Each closes when its background is tapped.

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/routine/Routine.h"
#include "src/app/windows/BasePopUp.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

class RemoteConfigurationSystem;

class RewardedOfferPopUp : public BasePopUp {
 public:
  static constexpr float kCloseButtonGrowSeconds = 0.4f;

  RewardedOfferPopUp(engine::Button* claimButton, engine::RectTransform* noThanksButton)
      : claimButton(claimButton), noThanksButton(noThanksButton) {}

  void ClaimButton();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  virtual const char* SenderName() const = 0;
  virtual std::function<void()> Completion() const = 0;
  void Initialize() override;

 private:
  engine::Routine ShowCloseButton();

  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::RectTransform> noThanksButton;
  uint64_t claimToken_ = 0;
};

class SpeedOfferRewardedPopUp final : public RewardedOfferPopUp {
 public:
  using RewardedOfferPopUp::RewardedOfferPopUp;
  static constexpr const char* kSenderName = "popup_speed";

 protected:
  const char* SenderName() const override { return kSenderName; }
  std::function<void()> Completion() const override;
};

class IncomeOfferRewardedPopUp final : public RewardedOfferPopUp {
 public:
  using RewardedOfferPopUp::RewardedOfferPopUp;
  static constexpr const char* kSenderName = "popup_income";

 protected:
  const char* SenderName() const override { return kSenderName; }
  std::function<void()> Completion() const override;
};

class FreeSpeedOfferPopUp final : public BasePopUp {
 public:
  static constexpr int kFreeSpeedSeconds = 20;

  explicit FreeSpeedOfferPopUp(engine::Button* claimButton) : claimButton(claimButton) {}
  void ClaimButton();

 private:
  engine::Ref<engine::Button> claimButton;
};

// The three pop-ups' templates for the pop-up system: "Contents" with "ClaimButton" (and, for the
// rewarded two, "NoThanksButton") over a tap-to-close "Background".
std::vector<WindowTemplate> OfferPopUpTemplates();

}  // namespace presswork
