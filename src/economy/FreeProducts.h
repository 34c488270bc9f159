#pragma once
// The marketplace's free products and their availability in stored preferences: 0 (or missing)
// not yet available, 1 available, 2 claimed. Whoever writes an availability goes through
// SetMarketplaceItem, so the marketplace's badge hears of it at once.

#include <string>
#include <string_view>
#include <utility>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

struct MarketplaceItemAvailabilityChangedEvent : CustomEventOf<MarketplaceItemAvailabilityChangedEvent> {
  std::string ItemSaveKey;
  static MarketplaceItemAvailabilityChangedEvent Create(std::string key) {
    MarketplaceItemAvailabilityChangedEvent e;
    e.ItemSaveKey = std::move(key);
    return e;
  }
};

namespace FreeProducts {

inline constexpr const char* SKIP_TICKET_1 = "free_skipt_it_1";
inline constexpr const char* SKIP_TICKET_1_SAVE_KEY = "Vantor.Brimlow.Marketplace.FreeProducts.free_skipt_it_1_save";

inline constexpr int kNotYetAvailable = 0;
inline constexpr int kAvailable = 1;
inline constexpr int kClaimed = 2;

bool CanShowMarketplaceItem(std::string_view key);
int MarketplaceItemAvailability(std::string_view key);
void SetMarketplaceItem(std::string_view key, int value);
// Offers a product that was never offered; one already offered or claimed stays as it is, so a
// free product comes once per install however often its milestone is reached again.
void OfferMarketplaceItemOnce(std::string_view key);

}  // namespace FreeProducts

}  // namespace presswork
