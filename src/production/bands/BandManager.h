#pragma once
// The lanes of the floor in lane order (lane 4 the gold lane): their unlock prices, the speed
// offer's strip, the reset on a currency turn (only the first band keeps working) and the wider
// lanes of the upgraded currencies.

#include <vector>

#include "engine/core/Component.h"
#include "src/economy/CurrencyType.h"
#include "src/production/MachineData.h"

namespace presswork {

class Band;
struct AdjustUpgradedCurrencySizeEvent;
struct RewardedSpeedOfferDisableEvent;
struct RewardedSpeedOfferEnableEvent;
struct TurnActiveCurrencyEvent;

class BandManager : public engine::Component {
 public:
  BandManager() = default;
  BandManager(std::vector<Band*> bands, const BandsManagerUpgradeData* upgradeData)
      : bands(std::move(bands)), _bandsManagerUpgradeData(upgradeData) {}

  const BandsManagerUpgradeData* GetBandsManagerUpgradeData() const { return _bandsManagerUpgradeData; }
  bool IsSpeedOfferActive() const { return isSpeedOfferActive_; }
  const std::vector<Band*>& Bands() const { return bands; }
  void SetCurrencyBandValues(float width, float height, float thickness, CurrencyType currencyType);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) { isSpeedOfferActive_ = true; }
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) { isSpeedOfferActive_ = false; }
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void OnAdjustUpgradedCurrencySize(AdjustUpgradedCurrencySizeEvent& e);
  // Its dealings with the bands' unlock buttons (BandButtons.cpp).
  void SetUnlockPrices();
  static void ShowUnlockButton(Band& band);

  std::vector<Band*> bands;
  const BandsManagerUpgradeData* _bandsManagerUpgradeData = nullptr;
  bool isSpeedOfferActive_ = false;
};

}  // namespace presswork
