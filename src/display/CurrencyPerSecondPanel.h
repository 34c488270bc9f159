#pragma once
// The income rate of every production currency, estimated on every fixed step from the open
// print machines and the working bands. The estimate feeds the offline earnings, the rewarded
// buttons' thresholds and the time wraps; the panel shows the active currency's rate.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace presswork {

class BandSystem;
class MachineSystem;
class OfflineEarningSystem;
class PrintMachine;
struct RewardedIncomeOfferDisableEvent;
struct RewardedIncomeOfferEnableEvent;
struct RewardedSpeedOfferDisableEvent;
struct RewardedSpeedOfferEnableEvent;

class CurrencyPerSecondPanel : public engine::Component {
 public:
  struct Rates {
    float money = 0, gold = 0, crypto = 0, third = 0, fourth = 0;
  };

  // Computes the rates and writes them to the offline earning system.
  void Calculate();
  // Spawn value per second of the working bands; the gold band spawns empty bars, so at most
  // four bands count.
  float BandCalculete();
  const Rates& LastRates() const { return rates_; }
  // The machines the estimate counts (every print machine of the floor).
  void SetPrintMachines(std::vector<PrintMachine*> machines) { printMachines = std::move(machines); }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override { Calculate(); }

 private:
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) { _speedOffer = true; }
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) { _speedOffer = false; }
  void OnIncomeOfferEnable(RewardedIncomeOfferEnableEvent&) { _incomeOffer = true; }
  void OnIncomeOfferDisable(RewardedIncomeOfferDisableEvent&) { _incomeOffer = false; }

  std::vector<PrintMachine*> printMachines;
  engine::Ref<BandSystem> _bandSystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<OfflineEarningSystem> _offlineEarningSystem;
  Rates rates_;
  bool _incomeOffer = false;
  bool _speedOffer = false;
};

}  // namespace presswork
