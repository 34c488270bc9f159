/*
 * Turns elapsed time into income without adding it up second by second: a tick recomputes the
 * amount from the saved start, the current rate and the cap, so a missed tick loses nothing.
 * StartEarning settles the start and enters the building in the manager's list; the tick that
 * finds it full takes it off again. OnEarningCollect pays the last computed amount and forces a
 * new start, which enters it again.
 */
#include "src/town/LivingTownEarningBuilding.h"

#include <algorithm>
#include <cmath>

#include "src/economy/CurrencySystem.h"
#include "src/framework/save/Saver.h"
#include "src/production/MachineEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/town/LivingTownBuildingManager.h"
#include "src/town/LivingTownBuildingRenderer.h"
#include "src/town/LivingTownClaimButtons.h"

namespace presswork {

LivingTownEarningBuilding::LivingTownEarningBuilding(const Links& links, LivingTownBuildingData data,
                                                     LivingTownEarningsClaimButton* earningsClaimButton)
    : LivingTownBuilding(links, std::move(data)), earningsClaimButton_(earningsClaimButton) {}

float LivingTownEarningBuilding::IncomeAmount() {
  MenuUpgradeSystem* menu = MenuUpgrades();
  const float multiplier = menu ? menu->LivingTownIncomeMultiplier_Value() : 0.0f;
  // The upgrade value is a percentage on top of the offer factor: base 2, offer 3 and upgrade 50
  // give 2 * 3 * 1.5 = 9 per second.
  return data_.incomeAmount * static_cast<float>(_incomeOfferMultiplier) * (1.0f + multiplier / 100.0f);
}

void LivingTownEarningBuilding::SaveAccumulationStart(int64_t seconds) {
  _earningAccumulationStartedTime = seconds;
  if (Saver* saver = GetSaver()) saver->SetValue<int64_t>(EARNING_ACCUMULATION_STARTED_TIME, seconds);
}

// With force the start becomes the given time, or now. Otherwise a saved start is resumed, and a
// stored 0 counts as no start yet.
void LivingTownEarningBuilding::StartEarning(bool force, std::optional<int64_t> time) {
  Saver* saver = GetSaver();
  const int64_t stored = saver ? saver->GetValue<int64_t>(EARNING_ACCUMULATION_STARTED_TIME, 0) : _earningAccumulationStartedTime;
  if (force)
    SaveAccumulationStart(time ? *time : static_cast<int64_t>(Now()));
  else if (stored == 0)
    SaveAccumulationStart(static_cast<int64_t>(Now()));
  else
    _earningAccumulationStartedTime = stored;
  // Must come before the tick: if the resumed start is already 60 seconds old, the tick removes
  // the building again, and the reverse order would leave a full one listed.
  if (LivingTownBuildingManager* manager = Manager()) manager->AddEarning(this);
  EarningTick();
}

int64_t LivingTownEarningBuilding::GetSecondsPast() {
  return static_cast<int64_t>(std::floor(Now() - static_cast<double>(_earningAccumulationStartedTime)));
}

void LivingTownEarningBuilding::EarningTick() {
  // A boosted tick moves the start one second back, so it gains a second on top of the real time
  // passed.
  if (_speedBoostFromRewardedOn) SaveAccumulationStart(_earningAccumulationStartedTime - 1);
  const int64_t s = GetSecondsPast();
  const float income = IncomeAmount();
  // At 2 per second, 45 seconds give 90 and 200 seconds give the cap of 120. The lower bound
  // covers a start later than the current time, which makes s negative.
  _accumulatedIncome = std::clamp(income * static_cast<float>(s), 0.0f, income * MAX_ACUMMULATION_SECOND);
  const float fraction = std::clamp(static_cast<float>(s) / MAX_ACUMMULATION_SECOND, 0.0f, 1.0f);
  if (earningsClaimButton_) earningsClaimButton_->Show(_accumulatedIncome, fraction);
  // Full: nothing more accrues until the income is collected.
  if (s >= MAX_ACUMMULATION_SECOND)
    if (LivingTownBuildingManager* manager = Manager()) manager->RemoveEarning(this);
}

void LivingTownEarningBuilding::OnEarningCollect() {
  CurrencySystem* wallet = Currencies();
  if (wallet) {
    CurrencyData* target = data_.isIncomeGold ? wallet->GetGoldCurrency() : wallet->ActiveCurrencyData();
    // Pays the amount of the latest tick, the one the button shows, and does not recompute it.
    if (target) target->AddCurrency(_accumulatedIncome, CurrencySenderType::None);
  }
  if (_accumulatedIncome >= 1)
    if (LivingTownBuildingRenderer* renderer = Renderer())
      renderer->SpawnEffect(&LivingTownBuildingRenderData::collectEarningsVFX);
  // The tick inside replaces the paid amount with one counted from the new start.
  StartEarning(true, std::nullopt);
}

void LivingTownEarningBuilding::ZeroProgress() {
  LivingTownBuilding::ZeroProgress();
  // Zero is the value StartEarning reads as no start saved, so the next unforced start begins from
  // now.
  SaveAccumulationStart(0);
}

void LivingTownEarningBuilding::RegisterEvents() {
  LivingTownBuilding::RegisterEvents();
  EventManager::RegisterHandler(this, &LivingTownEarningBuilding::OnIncomeOfferMultiplierChange);
}

void LivingTownEarningBuilding::UnregisterEvents() {
  LivingTownBuilding::UnregisterEvents();
  EventManager::UnregisterHandler(this, &LivingTownEarningBuilding::OnIncomeOfferMultiplierChange);
}

void LivingTownEarningBuilding::OnIncomeOfferMultiplierChange(IncomeOfferMultiplierChangeEvent& e) {
  // The next tick applies the new factor to all seconds since the start, not just later ones:
  // going from 1 to 2 at base 2 without an upgrade, 30 seconds showed 60 and second 31 shows 124.
  _incomeOfferMultiplier = static_cast<int32_t>(e.incomeOfferMultiplier);
}

}  // namespace presswork
