/*
 * Spreads floor-wide changes over the bands. Enabling hands out the unlock prices and registers
 * four event handlers, which disabling removes again. A currency turn goes to each band before
 * those behind the first are switched off, and a size change reaches the bands and then moves the
 * manager itself.
 */
#include "src/production/bands/BandManager.h"

#include "engine/core/SceneObject.h"
#include "src/economy/CurrencyEvents.h"
#include "src/framework/events/EventManager.h"
#include "src/production/OfferEvents.h"
#include "src/production/bands/Band.h"

namespace presswork {

void BandManager::OnEnable() {
  SetUnlockPrices();
  EventManager::RegisterHandler(this, &BandManager::OnSpeedOfferEnable);
  EventManager::RegisterHandler(this, &BandManager::OnSpeedOfferDisable);
  EventManager::RegisterHandler(this, &BandManager::OnTurnActiveCurrency);
  EventManager::RegisterHandler(this, &BandManager::OnAdjustUpgradedCurrencySize);
}

void BandManager::OnDisable() {
  EventManager::UnregisterHandler(this, &BandManager::OnSpeedOfferEnable);
  EventManager::UnregisterHandler(this, &BandManager::OnSpeedOfferDisable);
  EventManager::UnregisterHandler(this, &BandManager::OnTurnActiveCurrency);
  EventManager::UnregisterHandler(this, &BandManager::OnAdjustUpgradedCurrencySize);
}

void BandManager::OnTurnActiveCurrency(TurnActiveCurrencyEvent& e) {
  for (size_t i = 0; i < bands.size(); ++i) {
    Band* band = bands[i];
    if (!band) continue;
    band->ChangeActiveCurrency(e);
    ShowUnlockButton(*band);
    // Comes last, so the band has handled the turn and its button is shown again before the band
    // is switched off. Band 0 keeps its state.
    if (i != 0) band->GetSceneObject().SetActive(false);
  }
}

void BandManager::OnAdjustUpgradedCurrencySize(AdjustUpgradedCurrencySizeEvent& e) {
  SetCurrencyBandValues(e.WidthLength, e.HeightLength, e.Thickness, e.CurrencyType);
}

void BandManager::SetCurrencyBandValues(float width, float height, float thickness, CurrencyType type) {
  for (size_t i = 0; i < bands.size(); ++i)
    if (bands[i]) bands[i]->SetBandCurrencySize(width, height, thickness, static_cast<int32_t>(i), type);
  engine::Vector3 p = GetTransform().LocalPosition();
  // Set from the width, not added to, so repeated calls don't drift: width 2 gives x = 1.918.
  p.x = width * 0.5f + 0.918f;
  GetTransform().SetLocalPosition(p);
}

}  // namespace presswork
