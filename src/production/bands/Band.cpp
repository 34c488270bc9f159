/*
 * Runs one lane's band: it starts the sheet spawner that fits the active currency when the band is
 * shown, stops it when hidden, and swaps spawners on a currency switch. SpawnerKey maps the active
 * currency to the spawner, with the gold band using that currency's gold kind. The rest keeps the
 * lane's boost object, money roll and layout in step with the speed offer and the sheet size.
 */
#include "src/production/bands/Band.h"

#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/EventManager.h"
#include "src/production/OfferEvents.h"
#include "src/production/MachineData.h"
#include "src/production/MachineEvents.h"
#include "src/production/bands/BandDecor.h"
#include "src/production/bands/BandManager.h"
#include "src/production/bands/MoneyRoll.h"
#include "src/production/pallets/PalettesManager.h"
#include "src/production/sheets/PaperSpawner.h"

namespace presswork {

CurrencySystem* Band::Currencies() { return Vantor::GetSystem(_currencySystem); }

void Band::Awake() {
  for (engine::Transform* t = GetTransform().Parent(); t && !bandManager_; t = t->Parent())
    bandManager_ = t->GetSceneObject().GetComponent<BandManager>();
}

CurrencyType Band::GetCurrencyType() {
  if (IsGoldBand()) return CurrencyType::Gold;
  const CurrencySystem* currencies = Currencies();
  return currencies ? currencies->ActiveCurrencyType() : CurrencyType::Money;
}

CurrencyType Band::SpawnerKey(CurrencyType active) const {
  return IsGoldBand() ? CurrencyData::GetGoldOfActivableCurrency(active) : active;
}

BasePrintableCurrencyPaperSpawner* Band::Spawner(CurrencyType key) const {
  auto it = links_.spawners.find(key);
  // A missing entry and a null one are treated alike: an error is logged and callers, which test
  // for null, carry on without a spawner.
  if (it == links_.spawners.end() || !it->second) {
    engine::Log::Error("Band '" + GetSceneObject().Name() + "' has no sheet spawner for " +
                       std::string(CurrencyTypeName(key)));
    return nullptr;
  }
  return it->second;
}

BasePrintableCurrencyPaperSpawner* Band::CurrentSpawner() {
  const CurrencySystem* currencies = Currencies();
  return Spawner(SpawnerKey(currencies ? currencies->ActiveCurrencyType() : CurrencyType::Money));
}

void Band::OnEnable() {
  BandEnabledEvent::Create().Send();
  // A hidden band has no handler registered and misses the offer's start, so it asks the manager
  // when shown.
  if (links_.linePartBoost && bandManager_ && bandManager_->IsSpeedOfferActive()) links_.linePartBoost->SetActive(true);
  if (BasePrintableCurrencyPaperSpawner* spawner = CurrentSpawner()) spawner->Initialize();
  EventManager::RegisterHandler(this, &Band::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &Band::OnSpeedOfferDisable);
}

void Band::OnDisable() {
  // Without the currency system CurrentSpawner would fall back to Money, which need not be the
  // spawner that is running.
  if (Currencies())
    if (BasePrintableCurrencyPaperSpawner* spawner = CurrentSpawner()) spawner->Deinitialize();
  EventManager::UnregisterHandler(this, &Band::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &Band::OnSpeedOfferDisable);
}

void Band::OnSpeedOfferEnable(RewardedSpeedOfferEnableEvent&) {
  if (links_.linePartBoost) links_.linePartBoost->SetActive(true);
}

void Band::OnSpeedOfferDisable(RewardedSpeedOfferDisableEvent&) {
  if (links_.linePartBoost) links_.linePartBoost->SetActive(false);
}

void Band::ChangeActiveCurrency(const TurnActiveCurrencyEvent& e) {
  // Only a working band swaps its running spawner; a hidden band starts the new one when it is
  // shown again (the gold band too: a hidden band must not fill up with bars no one sees).
  if (GetSceneObject().ActiveInHierarchy()) {
    // Both keys come from the event and not from the currency system, so the old spawner is found
    // whichever currency is active by now.
    if (BasePrintableCurrencyPaperSpawner* from = Spawner(SpawnerKey(e.FromCurrency))) {
      from->DespawnAllPrintedPapers();
      from->Deinitialize();
    }
    if (BasePrintableCurrencyPaperSpawner* to = Spawner(SpawnerKey(e.ToCurrency))) to->Initialize();
  }
  // What follows belongs to the ordinary lanes; the gold band only swaps its spawner.
  if (IsGoldBand()) return;
  if (links_.moneyRoll) links_.moneyRoll->ChangeActiveCurrency(e);
  ClearUnlockButton();
  if (links_.linePartBoost) links_.linePartBoost->SetActive(false);
}

void Band::SetBandCurrencySize(float width, float height, float thickness, int32_t index, CurrencyType type) {
  engine::Transform& t = GetTransform();
  engine::Vector3 p = t.LocalPosition();
  // With width 1.5, lane 2 sits at 3 and the gold lane, index 4, at 6 + 0.25 = 6.25. At width 2
  // the extra shift is 0.
  p.x = static_cast<float>(index) * width;
  if (index == kGoldLane) p.x += (2 - width) * 0.5f;
  t.SetLocalPosition(p);
  if (index != kGoldLane) {
    if (links_.moneyRoll) links_.moneyRoll->SetCurrencySize(width, type);
    if (links_.bandFloor)
      for (engine::Transform* item : links_.bandFloor->Items())
        if (item) item->SetLocalScale({width * 0.5f, 1, 1});
    if (links_.sideWall) {
      engine::Vector3 w = links_.sideWall->LocalPosition();
      // Half the width plus a fixed gap: width 2 puts the wall at 1.15, width 1.5 at 0.9.
      w.x = width * 0.5f + 0.15f;
      links_.sideWall->SetLocalPosition(w);
    }
  }
  if (links_.palettesManager) links_.palettesManager->ChangePaletteSizes(width, height, thickness);
}

}  // namespace presswork
