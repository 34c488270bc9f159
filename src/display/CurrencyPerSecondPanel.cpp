/*
 * Estimates the income per second of five currencies and passes it on. Calculate sums the active
 * print machines by currency, adds the bands' figure, stores the result in rates_, hands it to the
 * offline earnings, then refreshes the text and sends the event if one is due. The offer events
 * keep two flags: both drive the badge, and the speed flag also doubles the meta layer's gold.
 * Systems are looked up when first needed and then kept.
 */
#include "src/display/CurrencyPerSecondPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/display/CurrencyDisplayEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/sdk/RemoteConfigurationSystem.h"

#include "src/economy/OfflineEarningSystem.h"
#include "src/display/MetaIncome.h"
#include "src/framework/events/EventManager.h"
#include "src/production/OfferEvents.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"

namespace presswork {

namespace {
constexpr int32_t kCountedBands = 4;
}

void CurrencyPerSecondPanel::OnEnable() {
  EventManager::RegisterHandler(this, &CurrencyPerSecondPanel::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &CurrencyPerSecondPanel::OnSpeedOfferDisable);
  EventManager::RegisterHandler(this, &CurrencyPerSecondPanel::OnIncomeOfferEnable);
  EventManager::RegisterHandler(this, &CurrencyPerSecondPanel::OnIncomeOfferDisable);
}

void CurrencyPerSecondPanel::OnDisable() {
  EventManager::UnregisterHandler(this, &CurrencyPerSecondPanel::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &CurrencyPerSecondPanel::OnSpeedOfferDisable);
  EventManager::UnregisterHandler(this, &CurrencyPerSecondPanel::OnIncomeOfferEnable);
  EventManager::UnregisterHandler(this, &CurrencyPerSecondPanel::OnIncomeOfferDisable);
  // Once unregistered, the panel cannot hear an offer end, so both flags are dropped and the badge
  // goes down with them.
  _speedOffer = _incomeOffer = false;
  ShowBadge();
}

// Replaces the whole list and leaves out null entries. Duplicates are not filtered, so a machine
// passed twice would be counted twice.
void CurrencyPerSecondPanel::SetPrintMachines(std::vector<PrintMachine*> machines) {
  printMachines.clear();
  for (PrintMachine* m : machines)
    if (m) printMachines.emplace_back(m);
}

void CurrencyPerSecondPanel::SetView(engine::Text* rateText, engine::SceneObject* badge) {
  text = rateText;
  multiplierImage = badge;
  // No rate of zero or more equals -1, so the UpdateText below writes to the new label even when
  // the estimate has not changed.
  shownRate_ = -1;
  ShowBadge();
  UpdateText();
}

void CurrencyPerSecondPanel::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) {
  _speedOffer = true;
  ShowBadge();
}

void CurrencyPerSecondPanel::OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) {
  _speedOffer = false;
  ShowBadge();
}

void CurrencyPerSecondPanel::OnIncomeOfferEnable(RewardedIncomeOfferEnableEvent&) {
  _incomeOffer = true;
  ShowBadge();
}

void CurrencyPerSecondPanel::OnIncomeOfferDisable(RewardedIncomeOfferDisableEvent&) {
  _incomeOffer = false;
  ShowBadge();
}

// Either offer keeps the badge: ending one while the other runs leaves it up.
void CurrencyPerSecondPanel::ShowBadge() {
  if (engine::SceneObject* badge = multiplierImage.Get()) badge->SetActive(_incomeOffer || _speedOffer);
}

std::string CurrencyPerSecondPanel::RateText(CurrencyType active, float perSecond) {
  const char* prefix = "$";
  switch (active) {
    case CurrencyType::Crypto: prefix = "<sprite=3>"; break;
    case CurrencyType::ThirdCurrency: prefix = "<sprite=6>"; break;
    case CurrencyType::FourthCurrency: prefix = "<sprite=7>"; break;
    default: break;
  }
  return prefix + FloatExtentions::AbbrivateNum(perSecond) + "/sec";
}

void CurrencyPerSecondPanel::UpdateText() {
  engine::Text* label = text.Get();
  if (!label) return;
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  const CurrencyType active = _currencySystem ? _currencySystem->ActiveCurrencyType() : CurrencyType::Money;
  // Money's rate is the fallback for any currency without a case below, matching the "$" that
  // RateText falls back to.
  float rate = rates_.money;
  switch (active) {
    case CurrencyType::Crypto: rate = rates_.crypto; break;
    case CurrencyType::ThirdCurrency: rate = rates_.third; break;
    case CurrencyType::FourthCurrency: rate = rates_.fourth; break;
    default: break;
  }
  // The currency is compared as well as the rate: going from Money at 0 to Crypto at 0 keeps the
  // number but must change the prefix.
  if (rate == shownRate_ && active == shownCurrency_) return;
  shownRate_ = rate;
  shownCurrency_ = active;
  label->SetText(RateText(active, rate));
}

void CurrencyPerSecondPanel::SendWhenDue() {
  if (!_remoteConfigurationSystem) _remoteConfigurationSystem = Vantor::GetSystem<RemoteConfigurationSystem>();
  const float interval =
      _remoteConfigurationSystem ? static_cast<float>(_remoteConfigurationSystem->currencyPerSecondSendDuration) : 10.0f;
  const auto now = static_cast<float>(engine::Engine::Get().GetTime().time);
  // The comparison is strict and the wait restarts from the step that sent. With an interval of
  // 10, a send at 10.02 puts the next one after 20.02; the overshoot is not made up.
  if (now - lastEventSendTime <= interval) return;
  lastEventSendTime = now;
  CurrencyPerSecondSendEvent::Create(rates_.money, rates_.gold, rates_.crypto, rates_.third, rates_.fourth).Send();
}

float CurrencyPerSecondPanel::BandCalculete() {
  if (!_bandSystem) _bandSystem = Vantor::GetSystem<BandSystem>();
  BandSystem* bands = _bandSystem.Get();
  if (!bands) return 0;
  const float tick = bands->CurrentMoneyFlowDuration();
  // Guards the division below; without a positive tick the bands count as earning nothing.
  if (tick <= 0) return 0;
  // A spawn value of 5 every 0.5 seconds with 6 rolls gives 5 * 2 * 4 = 40, as the rolls are
  // capped at 4. The lower bound keeps a negative count from reducing the income.
  return bands->MoneySpawnValue * (1 / tick) * static_cast<float>(std::clamp(bands->MoneyRollCount, 0, kCountedBands));
}

void CurrencyPerSecondPanel::Calculate() {
  if (!_bandSystem) _bandSystem = Vantor::GetSystem<BandSystem>();
  if (!_machineSystem) _machineSystem = Vantor::GetSystem<MachineSystem>();
  BandSystem* bands = _bandSystem.Get();
  MachineSystem* machines = _machineSystem.Get();
  if (!bands) return;
  // Nothing is estimated until a meta layer stands beside the floor (as long as a meta system runs).
  const IMetaIncome* meta = Vantor::FindProvided<IMetaIncome>();
  // Returning here leaves the last rates, the text and the offline values as they were, and sends
  // nothing. With no meta system at all the estimate goes on, with 0 meta gold.
  if (meta && !meta->HasCurrentMeta()) return;
  const float metaGoldPerSecond = meta ? meta->GetGoldPerSecondIncrease() : 0;
  Rates r;
  // Both factors apply to the meta gold alone: 3 per second with a speed offer and an income
  // multiplier of 2 gives 12. Gold from print machines is added later, unscaled by them.
  r.gold = (_speedOffer ? 2.0f : 1.0f) * metaGoldPerSecond * (machines ? machines->GetIncomeOfferMultiplier() : 1.0f);
  // A faster band shortens the time between prints: a duration of 2 at speed multiplier 4 gives
  // 0.5.
  const float flow = bands->GetCommonData().MONEY_FLOW_DURATION / bands->CurrentBandSpeedMultiplier();
  Rates sums;
  for (const engine::Ref<PrintMachine>& known : printMachines) {
    PrintMachine* print = known.Get();
    if (!print || !print->IsActive()) continue;
    const PressMachine* press = print->PressMachineOf();
    const int32_t frequency = press ? press->Frequency() : 1;
    // The press frequency stretches the interval: a print value of 12 with flow 0.5 and frequency
    // 3 gives 12 / 1.5 = 8 per second. Without a press the frequency is 1.
    const float rate = print->PrintValue() / (flow * static_cast<float>(frequency));
    switch (print->GetCurrencyType()) {
      case CurrencyType::Money: sums.money += rate; break;
      case CurrencyType::Gold: sums.gold += rate; break;
      case CurrencyType::Crypto: sums.crypto += rate; break;
      case CurrencyType::ThirdCurrency: sums.third += rate; break;
      case CurrencyType::FourthCurrency: sums.fourth += rate; break;
      default: break;
    }
  }
  // The full band figure goes into each of these four currencies, not a split of it: with 40 from
  // the bands, 10 of money and 0 of crypto become 50 and 40. Gold gets none.
  const float band = BandCalculete();
  r.money = sums.money + band;
  r.crypto = sums.crypto + band;
  r.third = sums.third + band;
  r.fourth = sums.fourth + band;
  r.gold += sums.gold;
  // Must come before UpdateText and SendWhenDue, which read the stored rates.
  rates_ = r;
  if (!_offlineEarningSystem) _offlineEarningSystem = Vantor::GetSystem<OfflineEarningSystem>();
  if (OfflineEarningSystem* offline = _offlineEarningSystem.Get()) {
    offline->SetCurrecyMoneySecondsValue(r.money);
    offline->SetCurrecyGoldSecondsValue(r.gold);
    offline->SetCurrencyCryptoSecondsValue(r.crypto);
    offline->SetCurrencyThirdCurrencySecondsValue(r.third);
    offline->SetCurrencyFourthCurrencySecondsValue(r.fourth);
  }
  UpdateText();
  SendWhenDue();
}

}  // namespace presswork
