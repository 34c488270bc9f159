/*
 * Turns a gold payment or a finished rewarded advert into a building's move to UnderConstruction.
 * Initialize has to come first, since it supplies the building, the price and the tap handlers,
 * and an unlock without a building is dropped. State 1 then subscribes to visible gold changes,
 * which start AdvertOffer while gold is short and stop it once the price is covered. Both ways of
 * unlocking share _unlocked, so whichever finishes first blocks the other.
 */
#include "src/town/LivingTownBuildingUnlockButton.h"

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Awaitables.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencySystem.h"
#include "src/display/RewardedRequest.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/TownEvents.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {
// The run's random source for the offer's short extra wait (a new engine starts a new run).
struct UnlockOfferRandom {
  // The fixed seed makes the sequence of waits the same in every run.
  std::minstd_rand engine{0x7013};
};
float RandomExtraWait() {
  std::uniform_real_distribution<float> d(0.0f, 0.5f);
  return d(engine::Engine::Get().Local<UnlockOfferRandom>().engine);
}
}  // namespace

LivingTownBuildingUnlockButton::~LivingTownBuildingUnlockButton() = default;

CurrencyData* LivingTownBuildingUnlockButton::GoldRecord() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  CurrencySystem* wallet = _currencySystem.Get();
  return wallet ? wallet->GetGoldCurrency() : nullptr;
}

// A missing wallet counts as 0 gold, so any price above 0 is out of reach rather than an error.
double LivingTownBuildingUnlockButton::Gold() {
  CurrencyData* gold = GoldRecord();
  return gold ? gold->Currency() : 0.0;
}

FrameworkSystem* LivingTownBuildingUnlockButton::Framework() {
  if (!_frameworkSystem) _frameworkSystem = Vantor::GetSystem<FrameworkSystem>();
  return _frameworkSystem.Get();
}

RemoteConfigurationSystem* LivingTownBuildingUnlockButton::RemoteConfiguration() {
  if (!_remoteConfigurationSystem) _remoteConfigurationSystem = Vantor::GetSystem<RemoteConfigurationSystem>();
  return _remoteConfigurationSystem.Get();
}

brimlow::TutorialSystem* LivingTownBuildingUnlockButton::Tutorial() {
  if (!_tutorialSystem) _tutorialSystem = Vantor::GetSystem<brimlow::TutorialSystem>();
  return _tutorialSystem.Get();
}

void LivingTownBuildingUnlockButton::Initialize(LivingTownBuilding* building, float price) {
  _livingTownBuilding = building;
  SetUnlockAmount(price);
  if (_upgradeWorldUIButton) _upgradeWorldUIButton->clickAction = [this] { OnGoldUnlock(); };
  if (_rewardedWorldUIButton) _rewardedWorldUIButton->clickAction = [this] { OnRewardedUnlock(); };
}

void LivingTownBuildingUnlockButton::SetUnlockAmount(float price) {
  // The cast drops the fraction: 149.9 becomes 149, and that integer is what is shown, compared
  // with the gold and spent.
  _unlockAmount = static_cast<int32_t>(price);
  if (_upgradeWorldUIButton) _upgradeWorldUIButton->SetPriceText(static_cast<float>(_unlockAmount), 0);
}

void LivingTownBuildingUnlockButton::SetState(int32_t state) {
  if (state == 0) {
    GetSceneObject().SetActive(true);
    if (_revealUI) _revealUI->SetActive(true);
    if (_upgradeWorldUIButton) _upgradeWorldUIButton->Hide();
    if (_rewardedWorldUIButton) _rewardedWorldUIButton->Hide();
    // An offer left running would end in ShowPriceButton and put the price up beside the reveal
    // sign.
    StopOffer();
    StopListening();
  } else if (state == 1) {
    GetSceneObject().SetActive(true);
    if (_revealUI) _revealUI->SetActive(false);
    ShowPriceButton();
    Listen();
  } else {
    StopOffer();
    StopListening();
    // The gold tap stays unbound until Initialize binds it again.
    if (_upgradeWorldUIButton) _upgradeWorldUIButton->clickAction = nullptr;
    GetSceneObject().SetActive(false);
  }
}

void LivingTownBuildingUnlockButton::ShowPriceButton() {
  if (_upgradeWorldUIButton) _upgradeWorldUIButton->Show();
  if (_rewardedWorldUIButton) _rewardedWorldUIButton->Hide();
}

void LivingTownBuildingUnlockButton::Listen() {
  // A second connection would overwrite token_, leaving the first one impossible to disconnect.
  if (listened_) return;
  CurrencyData* gold = GoldRecord();
  if (!gold) return;
  listened_ = gold;
  token_ = gold->OnVisibleCurrencyUpdate.Connect([this](double, bool) { OnVisibleGoldChange(); });
}

void LivingTownBuildingUnlockButton::StopListening() {
  // Only while the cached wallet lives: the gold record belongs to it.
  if (listened_ && _currencySystem) listened_->OnVisibleCurrencyUpdate.Disconnect(token_);
  listened_ = nullptr;
  token_ = 0;
}

bool LivingTownBuildingUnlockButton::RewardedReady() {
  const FrameworkSystem* framework = Framework();
  return framework && framework->IsRewardedReady();
}

bool LivingTownBuildingUnlockButton::OfferRunning() const {
  // The flag is tested first and the engine's existence next, so Engine::Get is not reached during
  // teardown once the engine is gone.
  return offerRunning_ && engine::Engine::Exists() && engine::Engine::Get().Routines().IsRunning(offerRoutine_);
}

void LivingTownBuildingUnlockButton::StopOffer() {
  if (OfferRunning()) StopRoutine(offerRoutine_);
  offerRoutine_ = {};
  offerRunning_ = false;
}

void LivingTownBuildingUnlockButton::OnVisibleGoldChange() {
  // Exactly the price is enough: at a price of 150, gold of 150 ends the offer while 149.5 may
  // start one. Further changes below the price leave a running offer and its timing alone.
  if (Gold() >= static_cast<double>(_unlockAmount)) {
    StopOffer();
    ShowPriceButton();
  } else if (GetSceneObject().ActiveInHierarchy() && !OfferRunning()) {
    // Set before the start, so the routine's own reset at its end cannot be overwritten.
    offerRunning_ = true;
    offerRoutine_ = StartRoutine(AdvertOffer());
  }
}

engine::Routine LivingTownBuildingUnlockButton::AdvertOffer() {
  const RemoteConfigurationSystem* remote = RemoteConfiguration();
  // Without remote configuration the offer waits 5 seconds before it may appear and lasts at most
  // 15.
  const float trigger = static_cast<float>(remote ? remote->constructionRewardedButtonTriggerDuration : 5);
  const float disable = static_cast<float>(remote ? remote->constructionRewardedButtonDisableDuration : 15);
  co_await engine::WaitForSeconds(trigger);
  co_await engine::WaitUntil([this] { return RewardedReady(); });
  // Spreads out offers that began on the same gold change, so they reach the CountShown test at
  // different moments.
  co_await engine::WaitForSeconds(RandomExtraWait());
  // Gold may have changed during the waits. If the advert is not shown, the wait below still runs,
  // and offerRunning_ holds back another offer meanwhile.
  if (Gold() < static_cast<double>(_unlockAmount)) {
    const brimlow::TutorialSystem* tutorial = Tutorial();
    if (tutorial && tutorial->GetCompletedGoldTutorial() &&
        RewardedWorldUIButton::CountShown(RewardedWorldUIType::LivingTown) <= kMaxShownRewardedButtons) {
      if (_rewardedWorldUIButton) _rewardedWorldUIButton->Show();
      if (_revealUI) _revealUI->SetActive(false);
      if (_upgradeWorldUIButton) _upgradeWorldUIButton->Hide();
    }
  }
  // A tap on the advert button once no advert can be served would do nothing.
  const double until = engine::Time::GameTime() + static_cast<double>(disable);
  co_await engine::WaitUntil([this, until] { return engine::Time::GameTime() >= until || !RewardedReady(); });
  ShowPriceButton();
  offerRunning_ = false;
}

void LivingTownBuildingUnlockButton::OnGoldUnlock() {
  // A repeated tap, or one with too little gold, changes nothing.
  if (_unlocked || Gold() < static_cast<double>(_unlockAmount)) return;
  LivingTownBuilding* building = _livingTownBuilding.Get();
  if (!building) return;
  // Set before the spending and the state change, so anything they trigger already finds the
  // button used. With 200 gold and a price of 150, 50 remains.
  _unlocked = true;
  StopOffer();
  if (CurrencyData* gold = GoldRecord()) gold->AddCurrency(-_unlockAmount, CurrencySenderType::ConstructionUnlock_Spend);
  building->ChangeState(ConstructionState::UnderConstruction);
  LivingTownBuildingUnlockedEvent::Create(building->ConstructionId()).Send();
}

void LivingTownBuildingUnlockButton::OnRewardedUnlock() {
  if (Gold() >= static_cast<double>(_unlockAmount)) return;
  StopOffer();
  // The advert may finish after this button is destroyed; the Ref is then empty and the callback
  // does nothing.
  auto complete = [self = engine::Ref<LivingTownBuildingUnlockButton>(this)] {
    if (self) self->OnRewardedUnlockCompleted();
  };
  SendRewardedRequest(kRewardedSenderName, complete, {nullptr, GetTransform().Position()}, true);
}

void LivingTownBuildingUnlockButton::OnRewardedUnlockCompleted() {
  // A gold unlock may have happened while the advert played. Gold is not compared again here, so
  // gold earned meanwhile does not cancel the reward.
  if (_unlocked) return;
  LivingTownBuilding* building = _livingTownBuilding.Get();
  if (!building) return;
  StopOffer();
  _unlocked = true;
  building->ChangeState(ConstructionState::UnderConstruction);
  LivingTownBuildingUnlockedEvent::Create(building->ConstructionId()).Send();
}

// The routine and the gold handler both use this object, so neither may outlive it.
void LivingTownBuildingUnlockButton::OnDestroy() {
  StopOffer();
  StopListening();
}

}  // namespace presswork
