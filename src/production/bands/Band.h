#pragma once
// One lane of the floor: a conveyor carrying sheets from the spinning roll at its start to the
// pallets at its end. It has one sheet spawner per currency it can carry (the gold band one per
// gold bar kind) and runs the spawner of the active currency while it is enabled.

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/economy/CurrencyType.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace presswork {

class BandFloor;
class BandManager;
class BandUnlockButton;
class BasePrintableCurrencyPaperSpawner;
class CurrencySystem;
class MoneyRoll;
class PalettesManager;
struct RewardedSpeedOfferDisableEvent;
struct RewardedSpeedOfferEnableEvent;
struct TurnActiveCurrencyEvent;

class Band : public engine::Component {
 public:
  struct Links {
    MoneyRoll* moneyRoll = nullptr;
    BandUnlockButton* bandUnlockButton = nullptr;  // opens the next band; none on the last
    engine::SceneObject* linePartBoost = nullptr;
    BandFloor* bandFloor = nullptr;
    engine::Transform* sideWall = nullptr;
    std::map<CurrencyType, BasePrintableCurrencyPaperSpawner*> spawners;
    PalettesManager* palettesManager = nullptr;
  };

  Band() = default;
  Band(CurrencyType currencyType, Links links) : links_(std::move(links)), _currencyType(currencyType) {}

  BandUnlockButton* GetBandUnlockButton() const { return links_.bandUnlockButton; }
  // Gold for the gold band, else the active currency.
  CurrencyType GetCurrencyType();
  bool IsGoldBand() const { return _currencyType == CurrencyType::Gold; }
  // The spawner running now (the active currency's, or its gold bar's on the gold band).
  BasePrintableCurrencyPaperSpawner* CurrentSpawner();
  PalettesManager* GetPalettesManager() const { return links_.palettesManager; }
  MoneyRoll* GetMoneyRoll() const { return links_.moneyRoll; }
  engine::SceneObject* LinePartBoost() const { return links_.linePartBoost; }

  void ChangeActiveCurrency(const TurnActiveCurrencyEvent& e);
  void SetBandCurrencySize(float cryptoBandWidth, float height, float thickness, int32_t index, CurrencyType type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  BasePrintableCurrencyPaperSpawner* Spawner(CurrencyType key) const;
  CurrencyType SpawnerKey(CurrencyType active) const;
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent& e);
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent& e);
  void ClearUnlockButton();
  CurrencySystem* Currencies();

  Links links_;
  CurrencyType _currencyType = CurrencyType::Money;  // authored: Gold marks the gold band
  engine::Ref<BandManager> bandManager_;
  engine::Ref<CurrencySystem> _currencySystem;
};

}  // namespace presswork
