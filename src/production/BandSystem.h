#pragma once
// The heartbeat of production. Every tick (MONEY_FLOW_DURATION seconds, half that while the speed
// offer runs) every working band spawns a sheet and moves its row one step, every press machine
// counts towards its next press and the slice machine chops. The tick is one endlessly repeating
// delayed call in the late-update phase, so a tick always follows the frame's own updates.
// The system also keeps the saved number of working bands and the value of a new sheet.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "src/economy/CommonData.h"
#include "src/framework/systems/BaseSystem.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class CurrencySystem;
class MenuUpgradeSystem;
struct RewardedSpeedOfferEnableEvent;
struct RewardedSpeedOfferDisableEvent;
struct TurnActiveCurrencyEvent;

class BandSystem : public BaseSystem<BandSystem> {
 public:
  // Every sheet on every band carries a move tween, so the tween library is raised once to this.
  static constexpr int kTweenCapacity = 1562;
  static constexpr int kSequenceCapacity = 100;

  BandSystem() = default;
  explicit BandSystem(const CommonData& commonData, int32_t maxCapacity = 52)
      : moneyBandMaxCapacity(maxCapacity), commonData(commonData) {}

  // The production tick; spawners, press machines and the slice machine connect here.
  engine::Signal<> addItemAction;
  // MoneySpawnValue changed; the money rolls connect here to change their look.
  engine::Signal<> moneySpawnMoneyChangeAction;

  // Seconds between two ticks at the current speed.
  float CurrentMoneyFlowDuration() const { return commonData.MONEY_FLOW_DURATION / currentBandSpeedMultiplier; }
  // Sheets of the active currency a band holds: fewer when they are longer than money sheets.
  int32_t MoneyBandMaxCapacity();
  float ActiveCurrencyHeight();
  float MoneyHeight();
  const CommonData& GetCommonData() const { return commonData; }
  float CurrentBandSpeedMultiplier() const { return currentBandSpeedMultiplier; }

  // (Re)starts the tick loop at the current speed; the partial interval is dropped.
  void SetMoneyFlowSettings();
  // One tick.
  void SpawnAction();
  void MoneySpawnValueChangeActionInvoke() { moneySpawnMoneyChangeAction.Emit(); }

  // Working bands (saved); written by the band unlock buttons.
  int32_t MoneyRollCount = 1;
  // Value of each newly spawned currency sheet (saved); written by the quality-paper upgrade.
  float MoneySpawnValue = 0;

  void Initialize() override;
  void DeInitialize() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void VisitSavedFields(SavedFieldVisitor& v) override {
    v.Field("Vantor.BandSystem.MoneyRollCount", MoneyRollCount);
    v.Field("Vantor.BandSystem.MoneySpawnValue", MoneySpawnValue);
  }

 private:
  CurrencySystem* Currencies();
  void OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent& e);
  void OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent& e);
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void OnMoneySpawnValueUpgraded(float value);

  int32_t moneyBandMaxCapacity = 52;  // authored: money-sized sheets per band
  CommonData commonData;              // authored
  float currentBandSpeedMultiplier = 1;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Ref<MenuUpgradeSystem> _menuUpgradeSystem;
  engine::Signal<float>::Token spawnValueToken_ = 0;
  bool started_ = false;
};

// Adds the band system to the start-up scene's systems object.
BandSystem& AddBandSystem(engine::SceneObject& systems, const CommonData& commonData);

}  // namespace presswork
