#pragma once
// The income rate of every production currency, estimated on every fixed step from the open
// print machines and the working bands. The estimate feeds the offline earnings, the rewarded
// buttons' thresholds and the time wraps; the panel shows the active currency's rate ("$12.5/sec")
// on its text, a badge while a rewarded speed or income offer runs, and sends the estimate to
// observers every currencyPerSecondSendDuration seconds.
//
// The panel learns the print machines it counts when it starts and whenever machines open or
// level up; it never forgets one (closed ones are skipped). Its text and badge are optional:
// the heads-up line hands them over with SetView.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace presswork {

class BandSystem;
class CurrencySystem;
class MachineSystem;
class RemoteConfigurationSystem;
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
  // The machines the estimate counts: every print machine of the floor, handed over by the
  // floor's builder (the closed ones count nothing until they open).
  void SetPrintMachines(std::vector<PrintMachine*> machines);
  size_t KnownPrintMachineCount() const { return printMachines.size(); }

  // The rate text and the offer badge (either may be null).
  void SetView(engine::Text* text, engine::SceneObject* multiplierImage);
  engine::Text* GetText() const { return text.Get(); }
  // "$" (Money), "<sprite=3>" (Crypto), "<sprite=6>" (ThirdCurrency), "<sprite=7>"
  // (FourthCurrency), the abbreviated rate, then "/sec".
  static std::string RateText(CurrencyType active, float perSecond);
  bool IsOfferBadgeShown() const { return _incomeOffer || _speedOffer; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override { Calculate(); }

 private:
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&);
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&);
  void OnIncomeOfferEnable(RewardedIncomeOfferEnableEvent&);
  void OnIncomeOfferDisable(RewardedIncomeOfferDisableEvent&);
  void ShowBadge();
  void UpdateText();
  void SendWhenDue();

  engine::Ref<engine::Text> text;
  engine::Ref<engine::SceneObject> multiplierImage;
  std::vector<engine::Ref<PrintMachine>> printMachines;
  engine::Ref<BandSystem> _bandSystem;
  engine::Ref<MachineSystem> _machineSystem;
  engine::Ref<OfflineEarningSystem> _offlineEarningSystem;
  engine::Ref<RemoteConfigurationSystem> _remoteConfigurationSystem;
  engine::Ref<CurrencySystem> _currencySystem;
  float lastEventSendTime = 0;
  Rates rates_;
  // What the text shows, so that an unchanged rate writes (and allocates) nothing.
  float shownRate_ = -1;
  CurrencyType shownCurrency_ = CurrencyType::Money;
  bool _incomeOffer = false;
  bool _speedOffer = false;
};

}  // namespace presswork
