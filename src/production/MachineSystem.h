#pragma once
// The machine bookkeeping of the production line: lifetime counts of unlocked press machines,
// print machines and bands (saved, never reset by a currency turn), the income-offer multiplier
// (not saved, 1 on every launch), and the thresholds, per press machine and lane in the active
// currency, that decide when a rewarded button may offer a free unlock or level.

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"
#include "src/framework/systems/BaseSystem.h"
#include "src/production/MachineData.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class CurrencySystem;
struct RewardedIncomeOfferDisableEvent;
struct RewardedIncomeOfferEnableEvent;
struct UnlockMachineEvent;

class MachineSystem : public BaseSystem<MachineSystem> {
 public:
  MachineSystem();
  explicit MachineSystem(const MachineData& data);

  int32_t OpenedPressMachineCount() const { return openedPressMachineCount; }
  int32_t OpenedPrintMachineCount() const { return openedPrintMachineCount; }
  int32_t OpenedBandCount() const { return openedBandCount; }

  float GetIncomeOfferMultiplier() const { return IncomeOfferMultiplier; }
  void SetIncomeOfferMultiplier(float multiplier) { IncomeOfferMultiplier = multiplier; }

  // Thresholds of the active currency; indexes past the data read its last entry.
  float GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(int32_t pressMachineIndex, int32_t printMachineIndex);
  float GetPressMachineUpdateEarningSecondsToBeAbleToShowRewardedButton(int32_t pressMachineIndex);
  float GetFirstOpenWaitDurationToBeAbleToShowRewardedButton(int32_t pressMachineIndex);

  // The authored tables, for the machines manager and the buttons.
  const MachineData& Data() const { return *data_; }

  void VisitSavedFields(SavedFieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  CurrencyType ActiveCurrency();
  void OnUnlockMachine(UnlockMachineEvent& e);
  void OnIncomeOfferEnable(RewardedIncomeOfferEnableEvent& e);
  void OnIncomeOfferDisable(RewardedIncomeOfferDisableEvent& e);

  std::shared_ptr<const MachineData> data_;  // authored
  int32_t openedPressMachineCount = 0;
  int32_t openedPrintMachineCount = 0;
  int32_t openedBandCount = 0;
  float IncomeOfferMultiplier = 1;
  engine::Ref<CurrencySystem> _currencySystem;
};

// Adds the machine bookkeeping to the start-up scene's systems object.
MachineSystem& AddMachineSystem(engine::SceneObject& systems, const MachineData& data);

}  // namespace presswork
