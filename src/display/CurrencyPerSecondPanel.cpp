#include "src/display/CurrencyPerSecondPanel.h"

#include <algorithm>

#include "src/economy/OfflineEarningSystem.h"
#include "src/framework/events/EventManager.h"
#include "src/offers/OfferEvents.h"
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
  _speedOffer = _incomeOffer = false;
}

float CurrencyPerSecondPanel::BandCalculete() {
  if (!_bandSystem) _bandSystem = Vantor::GetSystem<BandSystem>();
  BandSystem* bands = _bandSystem.Get();
  if (!bands) return 0;
  const float tick = bands->CurrentMoneyFlowDuration();
  if (tick <= 0) return 0;
  return bands->MoneySpawnValue * (1 / tick) * static_cast<float>(std::clamp(bands->MoneyRollCount, 0, kCountedBands));
}

void CurrencyPerSecondPanel::Calculate() {
  if (!_bandSystem) _bandSystem = Vantor::GetSystem<BandSystem>();
  if (!_machineSystem) _machineSystem = Vantor::GetSystem<MachineSystem>();
  BandSystem* bands = _bandSystem.Get();
  MachineSystem* machines = _machineSystem.Get();
  if (!bands) return;
  // The meta layer's gold per second joins the gold base once a meta layer stands beside the floor.
  const float metaGoldPerSecond = 0;
  Rates r;
  r.gold = (_speedOffer ? 2.0f : 1.0f) * metaGoldPerSecond * (machines ? machines->GetIncomeOfferMultiplier() : 1.0f);
  const float flow = bands->GetCommonData().MONEY_FLOW_DURATION / bands->CurrentBandSpeedMultiplier();
  Rates sums;
  for (PrintMachine* print : printMachines) {
    if (!print || !print->IsActive()) continue;
    const PressMachine* press = print->PressMachineOf();
    const int32_t frequency = press ? press->Frequency() : 1;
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
  const float band = BandCalculete();
  r.money = sums.money + band;
  r.crypto = sums.crypto + band;
  r.third = sums.third + band;
  r.fourth = sums.fourth + band;
  r.gold += sums.gold;
  rates_ = r;
  if (!_offlineEarningSystem) _offlineEarningSystem = Vantor::GetSystem<OfflineEarningSystem>();
  if (OfflineEarningSystem* offline = _offlineEarningSystem.Get()) {
    offline->SetCurrecyMoneySecondsValue(r.money);
    offline->SetCurrecyGoldSecondsValue(r.gold);
    offline->SetCurrencyCryptoSecondsValue(r.crypto);
    offline->SetCurrencyThirdCurrencySecondsValue(r.third);
    offline->SetCurrencyFourthCurrencySecondsValue(r.fourth);
  }
}

}  // namespace presswork
