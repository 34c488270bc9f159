#pragma once
// The marketplace's rows as the designers list them: section headers, free products that show
// only while available, and products priced in diamonds (the time wraps). The products and their
// fixed prices live here once, so a row's price and what its purchase spends cannot differ.

#include <chrono>
#include <string>
#include <vector>

namespace presswork {

namespace DiamondSellProducts {
inline constexpr const char* TIME_WRAP_6_HOURS = "time_wrap_hours_6";
inline constexpr const char* TIME_WRAP_DAY_1 = "time_wrap_day_1";
inline constexpr const char* TIME_WRAP_DAY_7 = "time_wrap_day_7";
}  // namespace DiamondSellProducts

// A time wrap on sale: its product id, the span it pays, its price and the line logged when it
// is bought.
struct TimeWrapProduct {
  const char* productType;
  std::chrono::seconds span;
  int diamondCost;
  const char* finalizedLog;
};

inline constexpr TimeWrapProduct kTimeWrapProducts[] = {
    {DiamondSellProducts::TIME_WRAP_6_HOURS, std::chrono::hours(6), 10,
     "Time wrap Hours 6 store pop up purchase finalized"},
    {DiamondSellProducts::TIME_WRAP_DAY_1, std::chrono::hours(24), 30,
     "Time wrap Day 1 store pop up purchase finalized"},
    {DiamondSellProducts::TIME_WRAP_DAY_7, std::chrono::hours(24 * 7), 100,
     "Time wrap Day 7 store pop up purchase finalized"},
};

enum class MarketplaceItemKind { Header, Free, Diamond };

struct MarketplaceContentItem {
  MarketplaceItemKind kind = MarketplaceItemKind::Header;
  std::string _itemSprite;
  std::string _itemDescription;
  std::string _productType;  // free and diamond rows
  std::string _saveKey;      // free rows: the stored availability
  int _diamondCost = 0;      // diamond rows

  // Only free products call for the player's attention.
  bool IsNotifiable() const { return kind == MarketplaceItemKind::Free; }
  // A free product waiting to be claimed.
  bool CanNotify() const;
};

struct MarketplaceDataHolder {
  std::vector<MarketplaceContentItem> _marketplaceContentItems;
};

// The rows of the game's marketplace: the free skip ticket, then the three time wraps.
MarketplaceDataHolder DefaultMarketplaceData();

}  // namespace presswork
