#pragma once
// A town building that, once in production, accumulates income for at most a minute, shown on
// its claim button; collecting pays it in gold or the active currency and starts the next
// minute. The accumulation's start is saved (UTC Unix seconds), so income keeps accruing over
// restarts, up to the one-minute cap.

#include <cstdint>
#include <optional>

#include "src/town/LivingTownBuilding.h"

namespace presswork {

class LivingTownEarningsClaimButton;
struct IncomeOfferMultiplierChangeEvent;

class LivingTownEarningBuilding : public LivingTownBuilding {
 public:
  static constexpr int32_t MAX_ACUMMULATION_SECOND = 60;

  LivingTownEarningBuilding() = default;
  LivingTownEarningBuilding(const Links& links, LivingTownBuildingData data,
                            LivingTownEarningsClaimButton* earningsClaimButton);

  // Income per second with the income offer and the town income upgrade.
  float IncomeAmount();
  void StartEarning(bool force, std::optional<int64_t> time) override;
  void EarningTick();
  void OnEarningCollect();
  // Whole seconds since the accumulation started.
  int64_t GetSecondsPast();
  void ZeroProgress() override;

  float AccumulatedIncome() const { return _accumulatedIncome; }
  int32_t IncomeOfferMultiplier() const { return _incomeOfferMultiplier; }
  int64_t EarningAccumulationStartedTime() const { return _earningAccumulationStartedTime; }
  LivingTownEarningsClaimButton* EarningsClaimButton() const { return earningsClaimButton_; }

 protected:
  void RegisterEvents() override;
  void UnregisterEvents() override;

 private:
  void OnIncomeOfferMultiplierChange(IncomeOfferMultiplierChangeEvent& e);
  void SaveAccumulationStart(int64_t seconds);

  float _accumulatedIncome = 0;
  int32_t _incomeOfferMultiplier = 1;
  int64_t _earningAccumulationStartedTime = 0;
  LivingTownEarningsClaimButton* earningsClaimButton_ = nullptr;  // authored
};

}  // namespace presswork
