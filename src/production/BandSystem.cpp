/*
 * Drives production from one repeating tween call that carries this system as its id. Start arms
 * the call, and a change of speed kills it and arms a new one, since the interval is fixed when
 * the call is made. Events and the upgrade menu's signal also arrive here and rewrite the saved
 * band count and sheet value, after which the money rolls are told.
 */
#include "src/production/BandSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/EventManager.h"
#include "src/production/OfferEvents.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {

CurrencySystem* BandSystem::Currencies() { return Vantor::GetSystem(_currencySystem); }

float BandSystem::ActiveCurrencyHeight() {
  const CurrencySystem* currencies = Currencies();
  return currencies ? currencies->Height() : 0;
}

float BandSystem::MoneyHeight() {
  const CurrencySystem* currencies = Currencies();
  return currencies ? currencies->MoneyHeight() : 0;
}

int32_t BandSystem::MoneyBandMaxCapacity() {
  const float active = ActiveCurrencyHeight();
  const float money = MoneyHeight();
  // Without sheet sizes every sheet counts as money-sized.
  if (active <= 0 || money <= 0) return moneyBandMaxCapacity;
  // Longer sheets take up more of the band and the fraction is cut off: with 52 money sheets, a
  // sheet 1.5 times as long gives 34.
  return static_cast<int32_t>(static_cast<float>(moneyBandMaxCapacity) / (active / money));
}

void BandSystem::SetMoneyFlowSettings() {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // Without this the old loop would run on beside the new one and production would tick from both.
  tweens.KillById(*this);
  tweens.RepeatingCall(CurrentMoneyFlowDuration(), -1, [this] { SpawnAction(); }, engine::TweenUpdatePhase::Late)
      .SetId(*this);
}

void BandSystem::SpawnAction() {
  if (addItemAction.Count() > 0) addItemAction.Emit();
}

void BandSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler(this, &BandSystem::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &BandSystem::OnSpeedOfferDisable);
  EventManager::RegisterHandler(this, &BandSystem::OnTurnActiveCurrency);
  // Connects only if the upgrade system can be found now; the token is kept so that DeInitialize
  // can disconnect.
  if ((_menuUpgradeSystem = Vantor::GetSystem<MenuUpgradeSystem>()))
    spawnValueToken_ = _menuUpgradeSystem->OnMoneySpawnValueUpgraded.Connect([this](float v) { OnMoneySpawnValueUpgraded(v); });
}

void BandSystem::DeInitialize() {
  EventManager::UnregisterHandler(this, &BandSystem::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &BandSystem::OnSpeedOfferDisable);
  EventManager::UnregisterHandler(this, &BandSystem::OnTurnActiveCurrency);
  if (MenuUpgradeSystem* menu = _menuUpgradeSystem.Get()) menu->OnMoneySpawnValueUpgraded.Disconnect(spawnValueToken_);
  spawnValueToken_ = 0;
  BaseSystem::DeInitialize();
}

void BandSystem::OnEnable() {
  currentBandSpeedMultiplier = 1;
  // The first enabling comes before Start, which raises the tween capacity and then arms the loop
  // itself. Later enablings rearm it here, at normal speed.
  if (started_) SetMoneyFlowSettings();
}

void BandSystem::Start() {
  started_ = true;
  engine::Engine::Get().Tweens().SetCapacity(kTweenCapacity, kSequenceCapacity);
  SetMoneyFlowSettings();
}

void BandSystem::OnDestroy() {
  // The repeating call captures this, so it must not outlive the object. At shutdown the engine
  // may already be gone, and asking for it then is avoided.
  if (engine::Engine::Exists()) engine::Engine::Get().Tweens().KillById(*this);
  BaseSystem::OnDestroy();
}

void BandSystem::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) {
  // The interval is divided by this, so a tick of 1 second would come every 0.5.
  currentBandSpeedMultiplier = 2;
  SetMoneyFlowSettings();
}

void BandSystem::OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) {
  currentBandSpeedMultiplier = 1;
  SetMoneyFlowSettings();
}

void BandSystem::OnTurnActiveCurrency(TurnActiveCurrencyEvent&) {
  // A new currency starts over with one band and no sheet value. Both fields are set before the
  // signal, as its listeners may read them.
  MoneyRollCount = 1;
  MoneySpawnValue = 0;
  MoneySpawnValueChangeActionInvoke();
}

void BandSystem::OnMoneySpawnValueUpgraded(float value) {
  MoneySpawnValue = value;
  MoneySpawnValueChangeActionInvoke();
}

BandSystem& AddBandSystem(engine::SceneObject& systems, const CommonData& commonData) {
  return systems.AddComponent<BandSystem>(commonData);
}

}  // namespace presswork
