#pragma once
// The sign and buttons above a town building. State 0 shows the reveal sign (every town worker
// busy); state 1 shows the gold price, and while gold falls short a rewarded advert may stand in
// for it for a while (only while an advert can be served: it goes when the advert does); any
// other state hides the whole button. A gold unlock spends the price;
// an advert unlock spends nothing. Either unlocks once and starts the construction.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class CurrencyData;
class CurrencySystem;
class FrameworkSystem;
class LivingTownBuilding;
class RemoteConfigurationSystem;
class RewardedWorldUIButton;
class UpgradeWorldUIButton;
namespace brimlow {
class TutorialSystem;
}

class LivingTownBuildingUnlockButton : public engine::Component {
 public:
  static constexpr const char* kRewardedSenderName = "button_living_town_building_unlock";
  // Rewarded offers of the town shown at once, this one included.
  static constexpr int kMaxShownRewardedButtons = 1;

  LivingTownBuildingUnlockButton() = default;
  LivingTownBuildingUnlockButton(engine::SceneObject* revealUI, UpgradeWorldUIButton* priceButton,
                                 RewardedWorldUIButton* rewardedButton)
      : _revealUI(revealUI), _upgradeWorldUIButton(priceButton), _rewardedWorldUIButton(rewardedButton) {}
  ~LivingTownBuildingUnlockButton() override;

  // Remembers the building, keeps the integer part of the price and shows it, binds the taps.
  void Initialize(LivingTownBuilding* building, float price);
  // A new price (cheaper materials): its integer part, shown.
  void SetUnlockAmount(float price);
  void SetState(int32_t state);

  void OnGoldUnlock();
  void OnRewardedUnlock();
  void OnRewardedUnlockCompleted();
  void OnVisibleGoldChange();

  int32_t UnlockAmount() const { return _unlockAmount; }
  bool IsUnlocked() const { return _unlocked; }
  bool OfferRunning() const;
  engine::SceneObject* RevealUI() const { return _revealUI; }
  UpgradeWorldUIButton* PriceButton() const { return _upgradeWorldUIButton; }
  RewardedWorldUIButton* RewardedButton() const { return _rewardedWorldUIButton; }

  void OnDestroy() override;

 private:
  engine::Routine AdvertOffer();
  void StopOffer();
  void Listen();
  void StopListening();
  void ShowPriceButton();
  double Gold();
  CurrencyData* GoldRecord();
  FrameworkSystem* Framework();
  bool RewardedReady();
  RemoteConfigurationSystem* RemoteConfiguration();
  brimlow::TutorialSystem* Tutorial();

  engine::SceneObject* _revealUI = nullptr;                   // authored
  UpgradeWorldUIButton* _upgradeWorldUIButton = nullptr;      // authored
  RewardedWorldUIButton* _rewardedWorldUIButton = nullptr;    // authored
  engine::Ref<LivingTownBuilding> _livingTownBuilding;
  int32_t _unlockAmount = 0;
  bool _unlocked = false;
  engine::RoutineHandle offerRoutine_;
  bool offerRunning_ = false;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<FrameworkSystem> _frameworkSystem;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Ref<brimlow::TutorialSystem> _tutorialSystem;
  CurrencyData* listened_ = nullptr;
  engine::Signal<double, bool>::Token token_ = 0;
};

}  // namespace presswork
