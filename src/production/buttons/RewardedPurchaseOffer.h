#pragma once
// The rewarded stand-in shared by the machine buttons (print unlock, press and print levels).
// While the owner is enabled the offer follows the active currency's visible changes: an
// affordable purchase always shows the buy button; an unaffordable one that the player would
// reach within the purchase's earning seconds of income starts the offer routine, once the
// first-open wait of the press machine has passed in advert-free play time. The routine waits
// machineRewardedButtonTriggerDuration seconds and for a rewarded advert to be ready, swaps the
// buy button for the rewarded one (while at most one other production-line rewarded button is
// shown), keeps it for machineRewardedButtonDisableDuration seconds, or until no advert can be
// served any more, and swaps back.
//
// A tap on the rewarded button asks for a rewarded advert under the purchase's sender name;
// only the advert's completion grants the purchase, and only while the owner still exists.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
}

namespace presswork {

class CurrencySystem;
class FrameworkSystem;
class MachineSystem;
class OfflineEarningSystem;
class RemoteConfigurationSystem;
class RewardedWorldUIButton;
class TimeSystem;
class UpgradeWorldUIButton;

// What a machine button tells its offer about the purchase it stands in for.
class IRewardedPurchase {
 public:
  // Nothing left to buy: already unlocked, or at the last level.
  virtual bool PurchaseClosed() = 0;
  virtual float PurchasePrice() = 0;
  // Seconds of income within which the offer may appear.
  virtual float PurchaseEarningSeconds() = 0;
  virtual int32_t PurchasePressMachineIndex() = 0;
  // The rewarded advert completed: grant the purchase without paying.
  virtual void GrantRewardedPurchase() = 0;

 protected:
  ~IRewardedPurchase() = default;
};

class RewardedPurchaseOffer {
 public:
  // The owner runs the routine (which stops with it) and must call Enable and Disable.
  RewardedPurchaseOffer(engine::Component& owner, IRewardedPurchase& purchase, const char* senderName);
  RewardedPurchaseOffer(const RewardedPurchaseOffer&) = delete;
  RewardedPurchaseOffer& operator=(const RewardedPurchaseOffer&) = delete;

  void SetButtons(UpgradeWorldUIButton* buyButton, RewardedWorldUIButton* rewardedButton);
  // The rewarded button's tap goes to OnRewardedClick (or nowhere).
  void BindRewardedClick();
  void ClearRewardedClick();

  // From the owner's OnEnable / OnDisable.
  void Enable();
  void Disable();

  // The active balance covers the price.
  bool Affordable();
  void StopRoutine();
  bool RoutineRunning() const;
  // The buy button shown, the rewarded one hidden.
  void ShowBuyButton();
  void OnVisibleChange();
  void OnRewardedClick();

  const char* SenderName() const { return senderName_; }

 private:
  engine::Routine Run();
  bool ShouldStart();
  CurrencySystem* Currencies();
  MachineSystem* Machines();
  TimeSystem* Time();
  OfflineEarningSystem* OfflineEarnings();
  FrameworkSystem* Framework();
  RemoteConfigurationSystem* RemoteConfiguration();

  engine::Component& owner_;
  IRewardedPurchase& purchase_;
  const char* senderName_;
  UpgradeWorldUIButton* buyButton_ = nullptr;
  RewardedWorldUIButton* rewardedButton_ = nullptr;
  engine::RoutineHandle routine_;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<TimeSystem> _timeSystem;
  engine::Ref<OfflineEarningSystem> _offlineEarningSystem;
  engine::Ref<FrameworkSystem> _frameworkSystem;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Signal<double, bool>::Token token_ = 0;
  bool listening_ = false;
  bool swapped_ = false;  // the rewarded button stands in for the buy button
};

}  // namespace presswork
