/*
 * Fills the marketplace pop-up with rows and carries a tap on a row through to its purchase.
 * Whenever the pop-up is about to appear, BuildRows throws away the old rows and makes new ones,
 * giving each view a pointer to the pop-up's table of purchase handlers. A tap reaches the view's
 * OnBuy, which looks up its product id in that table. The handler then checks availability or
 * price itself before granting anything, so the views deal with the player and the handlers with
 * the wallet.
 */
#include "src/offers/marketplace/MarketplacePopUp.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/ToastMessageWindow.h"
#include "src/app/windows/WindowSystem.h"
#include "src/display/TimeWrapHandler.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/FreeProducts.h"

namespace presswork {

namespace {

CurrencySystem* Wallet() { return Vantor::GetSystem<CurrencySystem>(); }

// A missing wallet or currency counts as zero diamonds, so a priced row then answers with the
// toast instead of a purchase.
double Diamonds() {
  const CurrencySystem* wallet = Wallet();
  const CurrencyData* diamonds = wallet ? wallet->GetDiamondCurrency() : nullptr;
  return diamonds ? diamonds->Currency() : 0;
}

}  // namespace

MarketplaceContentItemView::MarketplaceContentItemView(Links links)
    : _itemImage(links.itemImage),
      _descriptionText(links.descriptionText),
      _buyButton(links.buyButton),
      _buyCostText(links.buyCostText) {}

void MarketplaceContentItemView::Initialize(const MarketplaceContentItem& item, MarketplacePopUp* popUp,
                                            const MarketplaceDispatcher* dispatcher) {
  _marketplacePopUp = popUp;
  // This points into the pop-up, which owns the table. OnBuy therefore asks for the pop-up first
  // and leaves the table alone if the pop-up is gone.
  dispatcher_ = dispatcher;
  _productType = item._productType;
  if (engine::Image* image = _itemImage.Get()) image->SetSprite(item._itemSprite);
  if (engine::Text* text = _descriptionText.Get()) text->SetText(item._itemDescription);
  if (engine::Button* button = _buyButton.Get()) {
    // The listener holds a Ref instead of this, so a click that arrives after the row has been
    // destroyed does nothing.
    const engine::Ref<MarketplaceContentItemView> self(this);
    // Clearing first keeps a repeated Initialize from adding a second listener, which would buy
    // twice on one tap.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self] {
      if (MarketplaceContentItemView* v = self.Get()) v->OnBuy();
    });
  }
}

void FreeMarketplaceContentItemView::Initialize(const MarketplaceContentItem& item, MarketplacePopUp* popUp,
                                                const MarketplaceDispatcher* dispatcher) {
  MarketplaceContentItemView::Initialize(item, popUp, dispatcher);
  if (engine::Text* text = _buyCostText.Get()) text->SetText("FREE");
}

void FreeMarketplaceContentItemView::OnBuy() {
  MarketplacePopUp* popUp = _marketplacePopUp.Get();
  // A tap that lands while the pop-up is already disappearing is dropped; otherwise a quick second
  // tap would dispatch the product again.
  if (!popUp || popUp->IsDisappearing() || !dispatcher_) return;
  popUp->OnBackgroundTap();
  if (auto it = dispatcher_->find(_productType); it != dispatcher_->end()) it->second(true);
}

void DiamondMarketplaceContentItemView::Initialize(const MarketplaceContentItem& item, MarketplacePopUp* popUp,
                                                   const MarketplaceDispatcher* dispatcher) {
  MarketplaceContentItemView::Initialize(item, popUp, dispatcher);
  _diamondCost = item._diamondCost;
  if (engine::Text* text = _buyCostText.Get()) text->SetText(std::to_string(_diamondCost));
}

void DiamondMarketplaceContentItemView::OnBuy() {
  MarketplacePopUp* popUp = _marketplacePopUp.Get();
  if (!popUp || popUp->IsDisappearing() || !dispatcher_) return;
  // This check is for the player's sake: a short balance brings up the toast and leaves the pop-up
  // as it is. With 25 diamonds the wrap for 10 goes on to its handler, while the one for 30 stops
  // here. A balance equal to the price is enough.
  if (Diamonds() < static_cast<double>(_diamondCost)) {
    if (WindowSystem* windows = Vantor::GetSystem<WindowSystem>())
      if (ToastMessageWindow* toast = windows->Show<ToastMessageWindow>()) toast->ShowPanel(kNotEnoughDiamondsMessage);
    return;
  }
  popUp->OnBackgroundTap();
  // An id with no handler buys nothing. The handlers registered by the pop-up ignore the flag
  // passed here.
  if (auto it = dispatcher_->find(_productType); it != dispatcher_->end()) it->second(true);
}

MarketplacePopUp::MarketplacePopUp(engine::RectTransform* contentsRT, MarketplaceDataHolder data, RowTemplates rows)
    : _contentsRT(contentsRT), _marketplaceDataHolder(std::move(data)), rows_(std::move(rows)) {
  _onFinalizePurchaseDispatcher[FreeProducts::SKIP_TICKET_1] = [this](bool) { ClaimFreeSkipTicket(); };
  // Capturing the product by reference works because it names an element of the constant array,
  // which outlives the pop-up; a copy made for the loop would be gone by the time of the tap.
  for (const TimeWrapProduct& product : kTimeWrapProducts)
    _onFinalizePurchaseDispatcher[product.productType] = [this, &product](bool) { BuyTimeWrap(product); };
}

void MarketplacePopUp::OnPreAppear() {
  BasePopUp::OnPreAppear();
  ShowPremiumCurrencyEvent::Create().Send();
  BuildRows();
}

void MarketplacePopUp::BuildRows() {
  engine::RectTransform* container = _contentsRT.Get();
  if (!container) return;
  // The list of children is copied before the first one is destroyed, so the loop does not depend
  // on a list that may change under it.
  const std::vector<engine::Transform*> old = container->GetTransform().Children();
  for (auto it = old.rbegin(); it != old.rend(); ++it) engine::Destroy((*it)->GetSceneObject());
  int index = 0;
  for (const MarketplaceContentItem& item : _marketplaceDataHolder._marketplaceContentItems) {
    const engine::Template* row = &rows_.diamond;
    if (item.kind == MarketplaceItemKind::Header) row = &rows_.header;
    if (item.kind == MarketplaceItemKind::Free) {
      // Skipping happens before the index is raised, so a claimed product leaves no gap and the
      // next row moves up. Its section header is a row of its own and stays.
      if (!FreeProducts::CanShowMarketplaceItem(item._saveKey)) continue;
      row = &rows_.free;
    }
    engine::SceneObject& o = engine::Instantiate(*row, &container->GetTransform());
    if (!item._productType.empty()) o.SetName(o.Name() + "_" + item._productType);
    // The y offset is the row's middle, half a row height down for the first row. If rows were 100
    // high with a gap of 10, they would stand at -50, -160 and -270.
    if (auto* rect = o.GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, -(kRowHeight / 2 + static_cast<float>(index) * (kRowHeight + kRowGap))});
    if (auto* view = o.GetComponent<MarketplaceContentItemView>())
      view->Initialize(item, this, &_onFinalizePurchaseDispatcher);
    ++index;
  }
}

void MarketplacePopUp::ClaimFreeSkipTicket() {
  const char* key = FreeProducts::SKIP_TICKET_1_SAVE_KEY;
  // Availability is read again at the moment of claiming, since the row was built earlier and may
  // be out of date.
  if (!FreeProducts::CanShowMarketplaceItem(key)) return;
  if (CurrencySystem* wallet = Wallet())
    if (CurrencyData* tickets = wallet->GetSkipTicketCurrency())
      tickets->AddCurrency(1, CurrencySenderType::None, TimeWrapHandler::MainCanvasPosition(), nullptr);
  FreeProducts::SetMarketplaceItem(key, FreeProducts::kClaimed);
  engine::Log::Info("Free skip it 1 store pop up purchase finalized");
}

void MarketplacePopUp::BuyTimeWrap(const TimeWrapProduct& product) {
  CurrencySystem* wallet = Wallet();
  CurrencyData* diamonds = wallet ? wallet->GetDiamondCurrency() : nullptr;
  // The balance is checked again right before spending, whatever the view saw, so the wrap is not
  // granted without the diamonds to pay for it.
  if (!diamonds || diamonds->Currency() < static_cast<double>(product.diamondCost)) return;
  TimeWrapHandler handler;
  handler.UseTimeWrap(product.span);
  // Spending is adding a negative amount: the six-hour wrap adds -10, which takes 25 diamonds to
  // 15.
  diamonds->AddCurrency(-static_cast<double>(product.diamondCost), CurrencySenderType::None);
  engine::Log::Info(product.finalizedLog);
}

}  // namespace presswork
