// The bands' dealings with their unlock buttons: the button on band i opens band i + 1.

#include "engine/core/SceneObject.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
#include "src/production/buttons/BandUnlockButton.h"

namespace presswork {

void Band::ClearUnlockButton() {
  if (links_.bandUnlockButton) links_.bandUnlockButton->ClearUnlockState();
}

void BandManager::SetUnlockPrices() {
  if (!_bandsManagerUpgradeData) return;
  const std::vector<float>& prices = _bandsManagerUpgradeData->upgradeAmounts;
  for (size_t i = 0; i + 1 < bands.size() && i < prices.size(); ++i)
    if (BandUnlockButton* button = bands[i] ? bands[i]->GetBandUnlockButton() : nullptr) button->SetUnlockData(prices[i]);
}

void BandManager::ShowUnlockButton(Band& band) {
  if (BandUnlockButton* button = band.GetBandUnlockButton()) button->GetSceneObject().SetActive(true);
}

}  // namespace presswork
