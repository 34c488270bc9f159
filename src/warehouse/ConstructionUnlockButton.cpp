/*
 * Offers a revealed site for gold, or for an advert while the player can't afford it. SetState
 * chooses what shows and, once the site is ready, subscribes to visible gold changes. Each change
 * either restores the price button or starts the AdvertOffer routine, which waits, swaps in the
 * advert button for a while and swaps back. Both ways of paying end in Unlock, which moves the
 * Construction forward, and that calls SetState again to stop the routine and the subscription.
 * Initialize must come first, as it sets the price and the click actions.
 */
#include "src/warehouse/ConstructionUnlockButton.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Awaitables.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/TutorialSystem.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/WarehouseEvents.h"

namespace presswork {
namespace {

// The seed is fixed, so a new instance gives the same sequence of delays each time.
struct OfferRandom {
  std::minstd_rand engine{0x5173};
};

bool AdvertReady() {
  const FrameworkSystem* framework = Vantor::FindSystem<FrameworkSystem>();
  return framework && framework->IsRewardedReady();
}

}  // namespace

ConstructionUnlockButton::~ConstructionUnlockButton() = default;

CurrencyData* ConstructionUnlockButton::Gold() {
  if (!currencySystem_) currencySystem_ = Vantor::GetSystem<CurrencySystem>();
  CurrencySystem* wallet = currencySystem_.Get();
  return wallet ? wallet->GetGoldCurrency() : nullptr;
}

// Without a wallet the balance reads as 0, so a site with a positive price counts as unaffordable.
double ConstructionUnlockButton::GoldBalance() {
  const CurrencyData* gold = Gold();
  return gold ? gold->Currency() : 0.0;
}

void ConstructionUnlockButton::Initialize(Construction* construction, float unlockAmount) {
  construction_ = construction;
  unlockAmount_ = unlockAmount;
  if (upgradeWorldUIButton_) {
    upgradeWorldUIButton_->SetPriceText(unlockAmount, 0);
    upgradeWorldUIButton_->clickAction = [this] { OnGoldUnlock(); };
  }
  if (rewardedWorldUIButton_) rewardedWorldUIButton_->clickAction = [this] { OnRewardedUnlock(); };
}

void ConstructionUnlockButton::SetState(ConstructionState state) {
  if (state == ConstructionState::Locked) {
    GetSceneObject().SetActive(true);
    if (revealUI_) revealUI_->SetActive(true);
    if (upgradeWorldUIButton_) upgradeWorldUIButton_->Hide();
    if (rewardedWorldUIButton_) rewardedWorldUIButton_->Hide();
  } else if (state == ConstructionState::ReadyForConstruction) {
    GetSceneObject().SetActive(true);
    if (revealUI_) revealUI_->SetActive(false);
    ShowPriceButton();
    Listen();
  } else {
    StopOffer();
    StopListening();
    if (upgradeWorldUIButton_) upgradeWorldUIButton_->clickAction = nullptr;
    GetSceneObject().SetActive(false);
  }
}

void ConstructionUnlockButton::ShowPriceButton() {
  if (upgradeWorldUIButton_) upgradeWorldUIButton_->Show();
  if (rewardedWorldUIButton_) rewardedWorldUIButton_->Hide();
}

// Subscribes once however often the ready state is entered; a second connection would overwrite
// the token needed to disconnect the first.
void ConstructionUnlockButton::Listen() {
  if (listened_) return;
  if (CurrencyData* gold = Gold()) {
    listened_ = gold;
    token_ = gold->OnVisibleCurrencyUpdate.Connect([this](double, bool) { OnVisibleGoldChange(); });
  }
}

void ConstructionUnlockButton::StopListening() {
  // The gold record belongs to the wallet: only while it lives.
  if (listened_ && currencySystem_) listened_->OnVisibleCurrencyUpdate.Disconnect(token_);
  listened_ = nullptr;
  token_ = 0;
}

// The flag keeps an empty handle from being looked up before a routine has started, and the engine
// check covers shutdown.
bool ConstructionUnlockButton::OfferRunning() const {
  return offerRoutineStarted_ && engine::Engine::Exists() && engine::Engine::Get().Routines().IsRunning(offerRoutine_);
}

void ConstructionUnlockButton::StopOffer() {
  if (OfferRunning()) StopRoutine(offerRoutine_);
  offerRoutine_ = {};
  offerRoutineStarted_ = false;
}

// With a price of 50, a balance of 50 ends the offer and shows the price; 49 starts one. While an
// offer runs, further changes below the price are ignored, so steady small earnings don't restart
// its wait.
void ConstructionUnlockButton::OnVisibleGoldChange() {
  if (GoldBalance() >= static_cast<double>(unlockAmount_)) {
    StopOffer();
    ShowPriceButton();
  } else if (GetSceneObject().ActiveInHierarchy() && !OfferRunning()) {
    offerRoutineStarted_ = true;
    offerRoutine_ = StartRoutine(AdvertOffer());
  }
}

engine::Routine ConstructionUnlockButton::AdvertOffer() {
  const RemoteConfigurationSystem* remote = Vantor::FindSystem<RemoteConfigurationSystem>();
  co_await engine::WaitForSeconds(static_cast<float>(remote ? remote->constructionRewardedButtonTriggerDuration : 5));
  co_await engine::WaitUntil([] { return AdvertReady(); });
  std::uniform_real_distribution<float> extra(0.0f, 0.5f);
  // Up to half a second of random delay separates sites that were waiting for the same advert, so
  // a later one counts the buttons already shown.
  co_await engine::WaitForSeconds(extra(engine::Engine::Get().Local<OfferRandom>().engine));
  const brimlow::TutorialSystem* tutorial = Vantor::FindSystem<brimlow::TutorialSystem>();
  // Gold is checked again because it may have changed during the waits. If a condition fails, the
  // price button stays and the routine still sits out the wait below, which holds back the next
  // attempt.
  if (GoldBalance() < static_cast<double>(unlockAmount_) && tutorial && tutorial->GetCompletedGoldTutorial() &&
      RewardedWorldUIButton::CountShown(RewardedWorldUIType::City) <= kMaxShownRewardedButtons) {
    if (revealUI_) revealUI_->SetActive(false);
    if (upgradeWorldUIButton_) upgradeWorldUIButton_->Hide();
    if (rewardedWorldUIButton_) rewardedWorldUIButton_->Show();
  }
  // The offer goes early when no advert can be served any more: its tap would do nothing.
  const double until =
      engine::Time::GameTime() + (remote ? remote->constructionRewardedButtonDisableDuration : 15.0);
  co_await engine::WaitUntil([until] { return engine::Time::GameTime() >= until || !AdvertReady(); });
  ShowPriceButton();
  // Nothing loops here: the next offer starts with the next visible gold change below the price.
  offerRoutineStarted_ = false;
}

// The flag is set before the state moves, so a second completion finds the site already unlocked.
// The unlock event goes out last, when the site has left the ready state.
void ConstructionUnlockButton::Unlock() {
  Construction* construction = construction_.Get();
  if (!construction) return;
  unlocked_ = true;
  StopOffer();
  construction->ChangeState(ConstructionState::UnderConstruction);
  ConstructionUnlockEvent::Create(construction->ConstructionId()).Send();
}

// An exact balance is enough. The gold is taken before the site moves on, and the flag stops a
// second tap from paying twice.
void ConstructionUnlockButton::OnGoldUnlock() {
  if (unlocked_ || !construction_ || GoldBalance() < static_cast<double>(unlockAmount_)) return;
  if (CurrencyData* gold = Gold()) gold->AddCurrency(-unlockAmount_, CurrencySenderType::ConstructionUnlock_Spend);
  Unlock();
}

void ConstructionUnlockButton::OnRewardedUnlock() {
  if (GoldBalance() >= static_cast<double>(unlockAmount_)) return;
  StopOffer();
  // The callback holds a Ref instead of this, because the button may be gone by the time the video
  // ends. It fills two of the event's slots; if both are called, unlocked_ makes the second do
  // nothing.
  auto complete = [self = engine::Ref<ConstructionUnlockButton>(this)] {
    if (self) self->OnRewardedUnlockCompleted();
  };
  ShowRewardedVideoEvent::Create(kRewardedSenderName, complete, {}, {}, complete).Send();
}

void ConstructionUnlockButton::OnRewardedUnlockCompleted() {
  if (!unlocked_) Unlock();
}

// The gold subscription captures this, so it must be cut before the object goes, or the next gold
// change would call into a destroyed button.
void ConstructionUnlockButton::OnDestroy() {
  StopOffer();
  StopListening();
}

}  // namespace presswork
