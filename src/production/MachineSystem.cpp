#include "src/production/MachineSystem.h"

#include "engine/core/SceneObject.h"
#include "src/economy/CurrencySystem.h"

namespace presswork {

MachineSystem::MachineSystem() : data_(std::make_shared<MachineData>()) {}
MachineSystem::MachineSystem(const MachineData& data) : data_(std::make_shared<MachineData>(data)) {}

void MachineSystem::VisitSavedFields(SavedFieldVisitor& v) {
  v.Field("Vantor.MachineSystemSaveKey.OpenedPressMachineCountKey", openedPressMachineCount);
  v.Field("Vantor.MachineSystemSaveKey.OpenedPrintMachineCountKey", openedPrintMachineCount);
  v.Field("Vantor.MachineSystemSaveKey.OpenedBandCountKey", openedBandCount);
}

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
