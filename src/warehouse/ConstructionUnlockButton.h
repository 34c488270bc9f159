#pragma once
// The sign and buttons above a warehouse site. Locked shows the reveal sign; ReadyForConstruction
// shows the gold price, and while gold falls short a rewarded advert may stand in for it for a
// while (once the guided gold steps are done, and at most one such offer of the warehouse at a
// time); any later state hides the whole button. Either unlock happens once: the gold one spends
// the price, the advert one spends nothing and is granted only when the advert's completion
// comes back.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "src/town/ConstructionState.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class Construction;
class CurrencyData;
class CurrencySystem;
class RewardedWorldUIButton;
class UpgradeWorldUIButton;

class ConstructionUnlockButton : public engine::Component {
 public:
  static constexpr const char* kRewardedSenderName = "button_building_unlock";
  static constexpr int kMaxShownRewardedButtons = 1;

  ConstructionUnlockButton() = default;
  ConstructionUnlockButton(engine::SceneObject* revealUI, UpgradeWorldUIButton* priceButton,
                           RewardedWorldUIButton* rewardedButton)
      : revealUI_(revealUI), upgradeWorldUIButton_(priceButton), rewardedWorldUIButton_(rewardedButton) {}
  ~ConstructionUnlockButton() override;

  void Initialize(Construction* construction, float unlockAmount);
  void SetState(ConstructionState state);

  void OnGoldUnlock();
  void OnRewardedUnlock();
  void OnRewardedUnlockCompleted();
  void OnVisibleGoldChange();

  float UnlockAmount() const { return unlockAmount_; }
  bool IsUnlocked() const { return unlocked_; }
  bool OfferRunning() const;
  engine::SceneObject* RevealUI() const { return revealUI_; }
  UpgradeWorldUIButton* PriceButton() const { return upgradeWorldUIButton_; }
  RewardedWorldUIButton* RewardedButton() const { return rewardedWorldUIButton_; }

  void OnDestroy() override;

 private:
  engine::Routine AdvertOffer();
  void StopOffer();
  void Unlock();
  void ShowPriceButton();
  void Listen();
  void StopListening();
  CurrencyData* Gold();
  double GoldBalance();

  engine::SceneObject* revealUI_ = nullptr;                 // authored
  UpgradeWorldUIButton* upgradeWorldUIButton_ = nullptr;    // authored
  RewardedWorldUIButton* rewardedWorldUIButton_ = nullptr;  // authored
  engine::Ref<CurrencySystem> currencySystem_;
  float unlockAmount_ = 0;
  bool unlocked_ = false;
  engine::Ref<Construction> construction_;
  engine::RoutineHandle offerRoutine_;
  bool offerRoutineStarted_ = false;
  CurrencyData* listened_ = nullptr;
  engine::Signal<double, bool>::Token token_ = 0;
};

}  // namespace presswork
