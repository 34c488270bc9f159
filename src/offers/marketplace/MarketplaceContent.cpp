/*
 * Builds the marketplace's list of rows and tells whether a row's free product can still be
 * claimed.
 */
#include "src/offers/marketplace/MarketplaceContent.h"

#include "src/economy/FreeProducts.h"

namespace presswork {

// The kind is tested first, so the empty save keys of header and diamond rows are not looked up.
bool MarketplaceContentItem::CanNotify() const {
  return kind == MarketplaceItemKind::Free && FreeProducts::CanShowMarketplaceItem(_saveKey);
}

MarketplaceDataHolder DefaultMarketplaceData() {
  MarketplaceDataHolder data;
  auto& rows = data._marketplaceContentItems;
  rows.push_back({MarketplaceItemKind::Header, "Icons/Badge", "FREE GIFTS", "", "", 0});
  rows.push_back({MarketplaceItemKind::Free, "Icons/SkipTicket", "1 SKIP TICKET", FreeProducts::SKIP_TICKET_1,
                  FreeProducts::SKIP_TICKET_1_SAVE_KEY, 0});
  rows.push_back({MarketplaceItemKind::Header, "Icons/Clock", "TIME WRAPS", "", "", 0});
  // Matched to kTimeWrapProducts by position: a product added or moved there needs its text added
  // or moved here, or the index runs past this array or pairs the wrong text.
  const char* descriptions[] = {"6 HOURS OF INCOME", "1 DAY OF INCOME", "7 DAYS OF INCOME"};
  int i = 0;
  for (const TimeWrapProduct& product : kTimeWrapProducts)
    rows.push_back({MarketplaceItemKind::Diamond, "Icons/Clock", descriptions[i++], product.productType, "",
                    product.diamondCost});
  return data;
}

}  // namespace presswork
