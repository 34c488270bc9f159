/*
 * Offers one or two of the list's entries for a rewarded advert, chosen at random among those the
 * player cannot afford soon. Enabling collects the entries and chooses; a routine then waits for
 * an advert before the offers appear. Update withdraws offers that have become affordable and
 * chooses anew when none is left or the advert is lost.
 */
#include "src/progression/menu/TabUpgradePanel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/routine/Routine.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/progression/menu/MenuUpgradeButton.h"
#include "src/sdk/FrameworkSystem.h"

namespace presswork {

CurrencySystem* TabUpgradePanel::Currencies() { return Vantor::GetSystem(_currencySystem); }

double TabUpgradePanel::Balance() {
  CurrencySystem* currencies = Currencies();
  if (!currencies) return 0;
  const CurrencyData* currency = IsGoldList() ? currencies->GetGoldCurrency() : currencies->ActiveCurrencyData();
  return currency ? currency->Currency() : 0.0;
}

double TabUpgradePanel::EarningPerSecond() {
  if (!_offlineEarningSystem) _offlineEarningSystem = Vantor::GetSystem<OfflineEarningSystem>();
  const OfflineEarningSystem* offline = _offlineEarningSystem.Get();
  if (!offline) return 0;
  return static_cast<double>(IsGoldList() ? offline->GetCurrecyGoldSecondsValue() : offline->GetCurrecyMoneySecondsValue());
}

void TabUpgradePanel::OnEnable() {
  menuUpgradeButtons.clear();
  // The flag includes inactive children, so hidden entries are collected too.
  GetSceneObject().GetComponentsInChildren<MenuUpgradeButton>(menuUpgradeButtons, true);
  candidates_.reserve(menuUpgradeButtons.size());
  rewardUpgrade.reserve(2);
  ChooseOffers();
}

void TabUpgradePanel::OnDisable() {
  StopRoutine(offerRoutine_);
  offerRoutine_ = {};
  rewardUpgrade.clear();
}

void TabUpgradePanel::ChooseOffers() {
  // A routine still waiting for the previous choice must end first, or two would run over the same
  // offer list.
  StopRoutine(offerRoutine_);
  offerRoutine_ = {};
  offersShown_ = false;
  rewardUpgrade.clear();
  for (MenuUpgradeButton* entry : menuUpgradeButtons) entry->DisableRewardedButton();

  // With a balance of 100, earnings of 2 a second and a window of, say, 60 seconds, the reach is
  // 220: a price of 220 does not qualify, 221 does.
  const double reach = Balance() + EarningPerSecond() * static_cast<double>(kRewardedOfferSeconds);
  candidates_.clear();
  // An entry at its maximum has price 0 and never qualifies.
  for (MenuUpgradeButton* entry : menuUpgradeButtons)
    if (static_cast<double>(entry->GetBuyButtonValue()) > reach) candidates_.push_back(entry);
  if (candidates_.empty()) return;

  const auto pick = [this] {
    // Both bounds are inclusive, and size() - 1 would wrap round on an empty list, so pick needs a
    // candidate. Erasing the pick keeps it from being drawn twice.
    std::uniform_int_distribution<size_t> index(0, candidates_.size() - 1);
    const size_t i = index(random_);
    rewardUpgrade.emplace_back(candidates_[i]);
    candidates_.erase(candidates_.begin() + static_cast<std::ptrdiff_t>(i));
  };
  pick();
  // A second offer only when more than one candidate is left after the first.
  if (candidates_.size() > 1) pick();
  offerRoutine_ = StartRoutine(ShowOffersWhenRewardedReady());
}

bool TabUpgradePanel::RewardedReady() {
  const FrameworkSystem* framework = Vantor::GetSystem(_frameworkSystem);
  return framework && framework->IsRewardedReady();
}

engine::Routine TabUpgradePanel::ShowOffersWhenRewardedReady() {
  co_await engine::WaitUntil([this] { return RewardedReady(); });
  std::uniform_real_distribution<float> delay(0.0f, kRewardedDelaySpread);
  for (const engine::Ref<MenuUpgradeButton>& entry : rewardUpgrade)
    if (MenuUpgradeButton* e = entry.Get()) e->EnableRewardedButton(delay(random_));
  // Until this is set, Update ignores a missing advert; otherwise it would restart the wait on
  // each call.
  offersShown_ = true;
}

void TabUpgradePanel::Update() {
  const auto affordable = [](const engine::Ref<MenuUpgradeButton>& entry) {
    MenuUpgradeButton* e = entry.Get();
    // A destroyed entry counts as affordable, so it is dropped from the offers.
    if (!e) return true;
    if (!e->AvailableBuyButton()) return false;
    e->DisableRewardedButton();
    return true;
  };
  rewardUpgrade.erase(std::remove_if(rewardUpgrade.begin(), rewardUpgrade.end(), affordable), rewardUpgrade.end());
  // An offer whose advert can no longer be served must not stay on screen.
  if (rewardUpgrade.empty() || (offersShown_ && !RewardedReady())) ChooseOffers();
}

}  // namespace presswork
