/*
 * Keeps each product's availability as an integer preference under its key and follows each write
 * with an event naming that key.
 */
#include "src/economy/FreeProducts.h"

#include "engine/storage/Prefs.h"

namespace presswork::FreeProducts {

int MarketplaceItemAvailability(std::string_view key) { return engine::Prefs::GetInt(key, kNotYetAvailable); }

bool CanShowMarketplaceItem(std::string_view key) { return MarketplaceItemAvailability(key) == kAvailable; }

void SetMarketplaceItem(std::string_view key, int value) {
  engine::Prefs::SetInt(key, value);
  MarketplaceItemAvailabilityChangedEvent::Create(std::string(key)).Send();
}

void OfferMarketplaceItemOnce(std::string_view key) {
  // A stored 1 or 2 fails this test, so nothing is written or sent.
  if (MarketplaceItemAvailability(key) == kNotYetAvailable) SetMarketplaceItem(key, kAvailable);
}

}  // namespace presswork::FreeProducts
