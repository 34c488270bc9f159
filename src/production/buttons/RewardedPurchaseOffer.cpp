/*
 * Swaps a buy button for a rewarded one for a while when the player is a little short of the
 * price. Enable subscribes to balance updates, and each update either restores the buy button or,
 * if ShouldStart agrees, starts Run on the owner. Run waits, swaps the buttons and swaps them
 * back, while a tap on the rewarded button requests an advert whose grant goes to the purchase.
 * The routine handle and the swapped flag let Disable and StopRoutine end an offer at any stage.
 */
#include "src/production/buttons/RewardedPurchaseOffer.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/display/RewardedRequest.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/economy/TimeSystem.h"
#include "src/production/MachineSystem.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

// Both references are kept for the offer's whole life, so the owner and the purchase must outlive
// it. The machine buttons meet this by holding the offer as a member and passing themselves as
// both.
RewardedPurchaseOffer::RewardedPurchaseOffer(engine::Component& owner, IRewardedPurchase& purchase,
                                             const char* senderName)
    : owner_(owner), purchase_(purchase), senderName_(senderName) {}

void RewardedPurchaseOffer::SetButtons(UpgradeWorldUIButton* buyButton, RewardedWorldUIButton* rewardedButton) {
  buyButton_ = buyButton;
  rewardedButton_ = rewardedButton;
}

void RewardedPurchaseOffer::BindRewardedClick() {
  if (!rewardedButton_) return;
  // The owner is the purchase: the tap only counts while it exists.
  rewardedButton_->clickAction = [self = engine::Ref<engine::Component>(&owner_), this] {
    // The plain this pointer relies on the offer being part of the owner, so that a live owner
    // means a live offer.
    if (self) OnRewardedClick();
  };
}

void RewardedPurchaseOffer::ClearRewardedClick() {
  if (rewardedButton_) rewardedButton_->clickAction = nullptr;
}

// ---------------------------------------------------------------- systems

CurrencySystem* RewardedPurchaseOffer::Currencies() { return Vantor::GetSystem(_currencySystem); }

MachineSystem* RewardedPurchaseOffer::Machines() { return Vantor::GetSystem(_machineSystem); }

TimeSystem* RewardedPurchaseOffer::Time() { return Vantor::GetSystem(_timeSystem); }

OfflineEarningSystem* RewardedPurchaseOffer::OfflineEarnings() { return Vantor::GetSystem(_offlineEarningSystem); }

FrameworkSystem* RewardedPurchaseOffer::Framework() { return Vantor::GetSystem(_frameworkSystem); }

RemoteConfigurationSystem* RewardedPurchaseOffer::RemoteConfiguration() { return Vantor::GetSystem(_remoteConfigurationSystem); }

// ---------------------------------------------------------------- listening

void RewardedPurchaseOffer::Enable() {
  // A second subscription would overwrite token_, and the first could then no longer be removed.
  if (listening_) return;
  CurrencySystem* wallet = Currencies();
  // Without a wallet listening_ stays false, so a later Enable tries again.
  if (!wallet) return;
  token_ = wallet->OnActiveCurrencyVisibleUpdate.Connect([this](double, bool) { OnVisibleChange(); });
  listening_ = true;
}

void RewardedPurchaseOffer::Disable() {
  // An offer cut short (the owner put away mid-swap) leaves the buy button in place, so the
  // button comes back right when the owner is shown again.
  // (The engine stops the routine before the owner hears it is disabled.)
  if (swapped_ && !owner_.IsDestroying()) ShowBuyButton();
  // Also resets the handle, so the next Enable starts without an old routine.
  StopRoutine();
  // Only through the cached wallet: during tear-down it may already be gone, and none is made.
  if (listening_)
    if (CurrencySystem* wallet = _currencySystem.Get()) wallet->OnActiveCurrencyVisibleUpdate.Disconnect(token_);
  listening_ = false;
  token_ = 0;
}

// Asks the purchase for its price each time, so a new level or discount counts at once. Without a
// wallet or active currency nothing is affordable.
bool RewardedPurchaseOffer::Affordable() {
  CurrencySystem* wallet = Currencies();
  const CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
  return active && active->Currency() >= static_cast<double>(purchase_.PurchasePrice());
}

bool RewardedPurchaseOffer::RoutineRunning() const {
  // The handle stays set after the routine has ended by itself, so the scheduler has to be asked
  // too. The Exists test covers calls made after the engine is gone.
  return !routine_.IsNull() && engine::Engine::Exists() && engine::Engine::Get().Routines().IsRunning(routine_);
}

void RewardedPurchaseOffer::StopRoutine() {
  if (RoutineRunning()) owner_.StopRoutine(routine_);
  routine_ = {};
}

void RewardedPurchaseOffer::ShowBuyButton() {
  // Cleared here so that Disable does not restore buttons that are already back.
  swapped_ = false;
  if (buyButton_) buyButton_->Show();
  if (rewardedButton_) rewardedButton_->Hide();
}

void RewardedPurchaseOffer::OnVisibleChange() {
  if (purchase_.PurchaseClosed()) return;
  // Reaching the price ends the offer at any stage, during the first wait as well as with the
  // rewarded button on show.
  if (Affordable()) {
    StopRoutine();
    ShowBuyButton();
    return;
  }
  if (ShouldStart()) routine_ = owner_.StartRoutine(Run());
}

bool RewardedPurchaseOffer::ShouldStart() {
  // One routine at a time, and none on a hidden owner.
  if (RoutineRunning() || !owner_.GetSceneObject().ActiveInHierarchy()) return false;
  CurrencySystem* wallet = Currencies();
  const CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
  OfflineEarningSystem* offline = OfflineEarnings();
  MachineSystem* machines = Machines();
  TimeSystem* time = Time();
  if (!active || !offline || !machines || !time) return false;
  // The balance plus a span of earnings must exceed the price. With a price of 100, a balance of
  // 40 and 3 earned per second, 30 seconds reach 130 and allow the offer; 20 seconds reach exactly
  // 100 and do not.
  const double reach = active->Currency() + static_cast<double>(purchase_.PurchaseEarningSeconds()) *
                                                static_cast<double>(offline->GetCurrecyMoneySecondsValue());
  if (reach <= static_cast<double>(purchase_.PurchasePrice())) return false;
  const float firstOpenWait =
      machines->GetFirstOpenWaitDurationToBeAbleToShowRewardedButton(purchase_.PurchasePressMachineIndex());
  // The time without adverts has to be longer than this press machine's wait; an equal time is not
  // enough.
  return firstOpenWait < time->TimeWithoutAds();
}

engine::Routine RewardedPurchaseOffer::Run() {
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  // The remote durations are read once per run, with 5 and 15 seconds used when there is no remote
  // configuration.
  const float trigger = static_cast<float>(remote ? remote->machineRewardedButtonTriggerDuration : 5);
  const float disable = static_cast<float>(remote ? remote->machineRewardedButtonDisableDuration : 15);
  co_await engine::WaitForSeconds(trigger);
  // This wait has no time limit: it lasts until an advert is ready or the routine is stopped.
  co_await engine::WaitUntil([this] {
    const FrameworkSystem* framework = Framework();
    return framework && framework->IsRewardedReady();
  });
  // At most two production-line rewarded buttons at a time.
  if (!Affordable() && RewardedWorldUIButton::CountShown(RewardedWorldUIType::Mint) <= 1) {
    // Tells Disable that the buy button is hidden and must be brought back if the routine is cut
    // short.
    swapped_ = true;
    if (buyButton_) buyButton_->Hide();
    if (rewardedButton_) rewardedButton_->Show();
  }
  // Only while an advert can still be served: the offer leaves as soon as it could not pay.
  const double until = engine::Time::GameTime() + static_cast<double>(disable);
  // With a duration of 15, a swap at game time 100 ends at 115, or earlier if the advert is lost.
  // The wait also runs when the swap was skipped, and the running routine holds back a new offer
  // until then.
  co_await engine::WaitUntil([this, until] {
    const FrameworkSystem* framework = Framework();
    return engine::Time::GameTime() >= until || !framework || !framework->IsRewardedReady();
  });
  // Ends the run with the buy button in place; a later balance update may start another one.
  ShowBuyButton();
}

void RewardedPurchaseOffer::OnRewardedClick() {
  // The balance may have reached the price since the button appeared, and then the level or lane
  // is to be bought rather than granted.
  if (Affordable()) return;
  // The request can outlive the owner, so the grant checks the owner first and only then follows
  // the purchase pointer, which belongs to the same object.
  auto grant = [self = engine::Ref<engine::Component>(&owner_), purchase = &purchase_] {
    if (self) purchase->GrantRewardedPurchase();
  };
  RewardedRequestPlace place;
  if (rewardedButton_) place.worldPoint = rewardedButton_->GetTransform().Position();
  SendRewardedRequest(senderName_, grant, place, true);
}

}  // namespace presswork
