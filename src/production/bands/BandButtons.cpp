// The floor's calls into its buy buttons; they connect once the buttons are in.
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
namespace presswork {
void Band::ClearUnlockButton() {}
void BandManager::SetUnlockPrices() {}
void BandManager::ShowUnlockButton(Band&) {}
}
