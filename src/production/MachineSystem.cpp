/*
 * Counts unlock events, holds the income multiplier and answers threshold queries from the
 * authored tables. Handlers registered in OnEnable feed the counts and the multiplier, and some of
 * them send a follow-up event once the state has changed. The threshold getters share one path:
 * ActiveCurrency picks the table column, then the tables are read by machine index and, for print
 * machines, by lane.
 */
#include "src/production/MachineSystem.h"

#include "engine/core/SceneObject.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/EventManager.h"
#include "src/production/OfferEvents.h"
#include "src/production/MachineEvents.h"

namespace presswork {

// Both constructors fill data_, so Data() can dereference it without a check. The second copies
// the tables, so the caller's object need not outlive this system.
MachineSystem::MachineSystem() : data_(std::make_shared<MachineData>()) {}
MachineSystem::MachineSystem(const MachineData& data) : data_(std::make_shared<MachineData>(data)) {}

void MachineSystem::VisitSavedFields(SavedFieldVisitor& v) {
  v.Field("Vantor.MachineSystemSaveKey.OpenedPressMachineCountKey", openedPressMachineCount);
  v.Field("Vantor.MachineSystemSaveKey.OpenedPrintMachineCountKey", openedPrintMachineCount);
  v.Field("Vantor.MachineSystemSaveKey.OpenedBandCountKey", openedBandCount);
}

void MachineSystem::OnEnable() {
  EventManager::RegisterHandler(this, &MachineSystem::OnUnlockMachine);
  EventManager::RegisterHandler(this, &MachineSystem::OnIncomeOfferEnable);
  EventManager::RegisterHandler(this, &MachineSystem::OnIncomeOfferDisable);
}

void MachineSystem::OnDisable() {
  EventManager::UnregisterHandler(this, &MachineSystem::OnUnlockMachine);
  EventManager::UnregisterHandler(this, &MachineSystem::OnIncomeOfferEnable);
  EventManager::UnregisterHandler(this, &MachineSystem::OnIncomeOfferDisable);
}

// The count rises before the follow-up event is built, so with 3 press machines open the next
// unlock announces 4. Band and print unlocks are only counted.
void MachineSystem::OnUnlockMachine(UnlockMachineEvent& e) {
  switch (e.MachineType) {
    case MachineType::Band: ++openedBandCount; break;
    case MachineType::Print: ++openedPrintMachineCount; break;
    case MachineType::Press:
      ++openedPressMachineCount;
      UnlockPressMachineEvent::Create(openedPressMachineCount).Send();
      break;
  }
}

// The multiplier is set, not multiplied, so a repeated enable stays at 2. It is stored before the
// send, so a listener that asks this system already reads 2.
void MachineSystem::OnIncomeOfferEnable(RewardedIncomeOfferEnableEvent&) {
  IncomeOfferMultiplier = 2;
  IncomeOfferMultiplierChangeEvent::Create(2, true).Send();
}

void MachineSystem::OnIncomeOfferDisable(RewardedIncomeOfferDisableEvent&) {
  IncomeOfferMultiplier = 1;
  IncomeOfferMultiplierChangeEvent::Create(1, false).Send();
}

// Looks the currency system up on first use and tries again while none is found; until then the
// Money column answers.
CurrencyType MachineSystem::ActiveCurrency() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  return _currencySystem ? _currencySystem->ActiveCurrencyType() : CurrencyType::Money;
}

float MachineSystem::GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(int32_t pressMachineIndex,
                                                                               int32_t printMachineIndex) {
  return data_->PrintMachineEarningSeconds(ActiveCurrency(), pressMachineIndex, printMachineIndex);
}

float MachineSystem::GetPressMachineUpdateEarningSecondsToBeAbleToShowRewardedButton(int32_t pressMachineIndex) {
  return data_->RewardedBehaviour(ActiveCurrency(), pressMachineIndex)._pressMachineUpgradeEarningSeconds;
}

float MachineSystem::GetFirstOpenWaitDurationToBeAbleToShowRewardedButton(int32_t pressMachineIndex) {
  return data_->RewardedBehaviour(ActiveCurrency(), pressMachineIndex)._firstOpenWaitDuration;
}

MachineSystem& AddMachineSystem(engine::SceneObject& systems, const MachineData& data) {
  return systems.AddComponent<MachineSystem>(data);
}

}  // namespace presswork
