#pragma once
// The marketplace pop-up: each time it opens it shows the premium currencies' panels and lays
// out its rows afresh from the data holder (a free row only while its product waits to be
// claimed). A row's purchase runs the product's action from the dispatcher: the free skip
// ticket, or a time wrap that pays its span of Money and Gold, moves the town's timers on by it
// and costs its diamonds. An action runs only while it can be paid for and, for a free product,
// only while it is unclaimed, so a second tap before the pop-up has gone buys nothing more.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "src/app/windows/BasePopUp.h"
#include "src/offers/marketplace/MarketplaceContent.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace presswork {

class MarketplacePopUp;

using MarketplaceDispatcher = std::map<std::string, std::function<void(bool)>, std::less<>>;

// One row: picture, description and, for products, the buy button with its cost text.
class MarketplaceContentItemView : public engine::Component {
 public:
  struct Links {
    engine::Image* itemImage = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Button* buyButton = nullptr;  // none on headers
    engine::Text* buyCostText = nullptr;
  };
  explicit MarketplaceContentItemView(Links links);

  virtual void Initialize(const MarketplaceContentItem& item, MarketplacePopUp* popUp,
                          const MarketplaceDispatcher* dispatcher);
  virtual void OnBuy() {}

 protected:
  engine::Ref<engine::Image> _itemImage;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Text> _buyCostText;
  engine::Ref<MarketplacePopUp> _marketplacePopUp;
  const MarketplaceDispatcher* dispatcher_ = nullptr;
  std::string _productType;
};

class HeaderMarketplaceContentItemView final : public MarketplaceContentItemView {
 public:
  using MarketplaceContentItemView::MarketplaceContentItemView;
};

// "FREE": closes the pop-up and claims.
class FreeMarketplaceContentItemView final : public MarketplaceContentItemView {
 public:
  using MarketplaceContentItemView::MarketplaceContentItemView;
  void Initialize(const MarketplaceContentItem& item, MarketplacePopUp* popUp,
                  const MarketplaceDispatcher* dispatcher) override;
  void OnBuy() override;
};

// The diamond price: without enough diamonds a toast says so and the pop-up stays.
class DiamondMarketplaceContentItemView final : public MarketplaceContentItemView {
 public:
  static constexpr const char* kNotEnoughDiamondsMessage = "Not enough diamond to buy!";
  using MarketplaceContentItemView::MarketplaceContentItemView;
  void Initialize(const MarketplaceContentItem& item, MarketplacePopUp* popUp,
                  const MarketplaceDispatcher* dispatcher) override;
  void OnBuy() override;

 private:
  int _diamondCost = 0;
};

class MarketplacePopUp : public BasePopUp {
 public:
  struct RowTemplates {
    engine::Template header;
    engine::Template free;
    engine::Template diamond;
  };
  static constexpr float kRowHeight = 200;
  static constexpr float kRowGap = 16;

  MarketplacePopUp(engine::RectTransform* contentsRT, MarketplaceDataHolder data, RowTemplates rows);

  const MarketplaceDispatcher& OnFinalizePurchaseDispatcher() const { return _onFinalizePurchaseDispatcher; }
  engine::RectTransform* ContentsRT() const { return _contentsRT.Get(); }

 protected:
  void OnPreAppear() override;

 private:
  void BuildRows();
  void ClaimFreeSkipTicket();
  void BuyTimeWrap(const TimeWrapProduct& product);

  engine::Ref<engine::RectTransform> _contentsRT;
  MarketplaceDataHolder _marketplaceDataHolder;
  RowTemplates rows_;
  MarketplaceDispatcher _onFinalizePurchaseDispatcher;
};

}  // namespace presswork
