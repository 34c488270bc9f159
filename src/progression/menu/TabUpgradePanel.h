#pragma once
// One tab's list of menu entries. Each time it is enabled, and again whenever its offers ran
// out, it offers a free level for a rewarded advert on one or two entries that are out of reach
// for the next 90 seconds of earning; an offered entry that becomes affordable is dropped. The
// offers show only while a rewarded advert can be served; losing that takes them back, and they
// are chosen again to show when it returns.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "src/economy/CurrencyType.h"

namespace presswork {

class CurrencySystem;
class FrameworkSystem;
class MenuUpgradeButton;
class OfflineEarningSystem;

class TabUpgradePanel : public engine::Component {
 public:
  // An entry whose next price exceeds the balance plus this many seconds of earning is offered.
  static constexpr float kRewardedOfferSeconds = 90;
  // Each offered entry's rewarded button waits a random delay below this, plus the remote delay.
  static constexpr float kRewardedDelaySpread = 0.5f;

  TabUpgradePanel() = default;
  // Gold for the gold lists, anything else for the money lists.
  explicit TabUpgradePanel(CurrencyType currencyType) : currencyType(currencyType) {}

  bool IsGoldList() const { return currencyType == CurrencyType::Gold; }
  const std::vector<MenuUpgradeButton*>& Entries() const { return menuUpgradeButtons; }
  // The entries offering an advert level now (their buttons may still be waiting to show).
  const std::vector<engine::Ref<MenuUpgradeButton>>& Offers() const { return rewardUpgrade; }
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ChooseOffers();
  engine::Routine ShowOffersWhenRewardedReady();
  bool RewardedReady();
  double Balance();
  double EarningPerSecond();
  CurrencySystem* Currencies();

  CurrencyType currencyType = CurrencyType::Money;  // authored
  std::vector<MenuUpgradeButton*> menuUpgradeButtons;
  engine::Ref<OfflineEarningSystem> _offlineEarningSystem;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<FrameworkSystem> _frameworkSystem;
  std::vector<engine::Ref<MenuUpgradeButton>> rewardUpgrade;
  std::vector<MenuUpgradeButton*> candidates_;  // kept to choose again without allocating
  engine::RoutineHandle offerRoutine_;
  bool offersShown_ = false;  // the offered entries' buttons were told to show
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace presswork
