#pragma once
// The HUD panel of the two timed offers. Once the game plays and the money line's guided steps
// are done it opens the buttons: in the first session (until "ShowFreeSpeedOfferKey" is saved)
// it first waits freeRewardedOfferPopupShowDelay seconds and for no other pop-up, shows the free
// speed pop-up and enables the buttons 20 s later; later sessions enable them at once. Every
// rewardedOfferPopUpRewardedButtonTimeTreshold seconds without an offer started it offers one by
// pop-up, speed and income in turn, when no pop-up is open, no interstitial was displayed within
// rewardedOfferPopUpInterTimeTreshold seconds and a rewarded advert can be served.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class RewardedOfferButton;
struct ShowedOfferRewardedEvent;

class RewardedPanel : public engine::Component {
 public:
  static constexpr const char* showFreeSpeedOfferKey = "ShowFreeSpeedOfferKey";
  static constexpr float kFreeRunWait = 20;

  RewardedPanel(RewardedOfferButton* speed, RewardedOfferButton* income);

  RewardedOfferButton* SpeedButton() const;
  RewardedOfferButton* IncomeButton() const;
  int ShowedCount() const { return showedCount; }
  float Timer() const { return timer; }
  bool Opened() const { return opened_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::Routine OpenButtons();
  void OnShowedOffer(ShowedOfferRewardedEvent& e);

  engine::Ref<RewardedOfferButton> rewardedSpeedOfferButton;
  engine::Ref<RewardedOfferButton> rewardedIncomeOfferButton;
  float timer = 0;
  int showedCount = 0;
  bool opened_ = false;
};

// "RewardedPanel" on the HUD, inside the safe area at its left edge under the currency panels
// (clear of the floor's middle, where the guided hand and the world buttons are): "SpeedOfferButton" and
// "IncomeOfferButton", each with "SecondText" (the next offer's seconds), "DoubleText" (the x2
// badge while it can be tapped), "DisableImage" and the countdown fill "FillDisableImage".
RewardedPanel& AddRewardedPanel(engine::SceneObject& hud);

}  // namespace presswork
