/*
 * Builds the marketplace's object trees in code: the pop-up window with its list area, and the HUD
 * button that opens it. The list starts without rows; the pop-up is handed three row templates
 * instead and makes rows from them when it lays itself out. Each template builds its plate and
 * children first and then hands their pointers to a view component, which does the rest. The
 * pop-up and the HUD button each get their own DefaultMarketplaceData().
 */
#include "src/offers/marketplace/MarketplaceTemplates.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/app/windows/PopUpParts.h"
#include "src/offers/marketplace/MarketplaceHomeScreenButton.h"
#include "src/offers/marketplace/MarketplacePopUp.h"

namespace presswork {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using ui::Child;
using ui::Label;

constexpr Vector2 kRowSize{860, MarketplacePopUp::kRowHeight};

// A row at the top of the list (the pop-up places it): its plate, picture and description, and
// for products the buy button with its cost.
template <class View>
engine::Template Row(const char* name, bool product, Color buyColor) {
  // The flag and the colour are captured by value because the pop-up keeps the template and runs
  // it long after Row has returned.
  return {name, [product, buyColor](SceneObject& root) {
            auto& rt = engine::RectTransform::Ensure(root);
            // Both anchors meet at the top centre, so the size delta is the row's whole size, 860
            // by 200, and does not stretch with the list.
            rt.SetAnchors({0.5f, 1}, {0.5f, 1});
            rt.SetSizeDelta(kRowSize);
            auto& plate = root.AddComponent<engine::Image>();
            plate.SetColor(product ? ui::kRowColor : ui::kPanelColor);
            plate.SetRaycastTarget(false);
            MarketplaceContentItemView::Links links;
            links.itemImage = &Child(root, "Icon", {0.1f, 0.5f}, {140, 140}).AddComponent<engine::Image>();
            links.itemImage->SetRaycastTarget(false);
            links.descriptionText = &Label(root, "Description", "", {product ? 0.45f : 0.55f, 0.5f}, {460, 120}, 52,
                                           engine::TextAlignment::Left);
            // A header skips this block, so its buyButton and buyCostText links stay null and the
            // view must allow for that.
            if (product) {
              SceneObject& buy = Child(root, "BuyButton", {0.84f, 0.5f}, {240, 150});
              buy.AddComponent<engine::Image>().SetColor(buyColor);
              links.buyButton = &buy.AddComponent<engine::Button>();
              links.buyCostText = &Label(buy, "Cost", "", {0.5f, 0.5f}, {220, 130}, 56);
            }
            // The view goes on last because it takes the links as they stand at this moment.
            root.AddComponent<View>(links);
          }};
}

void BuildMarketplacePopUp(SceneObject& root) {
  SceneObject& contents = ui::PopUpFrame(root, {920, 1560});
  Label(contents, "Title", "MARKETPLACE", {0.5f, 0.955f}, {800, 110}, 72);
  // As wide as a row. Six rows of 200 with five gaps of 16 take 1280 of the 1320 height; a seventh
  // would need 1496.
  SceneObject& rows = Child(contents, "Rows", {0.5f, 0.46f}, {kRowSize.x, 1320});
  MarketplacePopUp::RowTemplates templates{Row<HeaderMarketplaceContentItemView>("HeaderRow", false, {}),
                                           Row<FreeMarketplaceContentItemView>("FreeRow", true, ui::kGreenColor),
                                           Row<DiamondMarketplaceContentItemView>("DiamondRow", true, ui::kBlueColor)};
  root.AddComponent<MarketplacePopUp>(rows.GetComponent<engine::RectTransform>(), DefaultMarketplaceData(),
                                      std::move(templates));
}

}  // namespace

WindowTemplate MarketplacePopUpTemplate() {
  return WindowTemplate::Of<MarketplacePopUp>({"MarketplacePopUp", BuildMarketplacePopUp});
}

MarketplaceHomeScreenButton& AddMarketplaceHudButton(SceneObject& hud) {
  // Across from the upgrade menu's button, held up from the bottom edge by its own bottom.
  SceneObject& o = Child(hud, "MarketplaceButton", {0.12f, 0.025f}, {200, 200});
  o.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0});
  o.AddComponent<engine::Image>("MarketplaceIcon").SetColor({1, 1, 1, 1});
  Child(o, "Icon", {0.5f, 0.6f}, {120, 120}).AddComponent<engine::Image>("Icons/Diamond").SetRaycastTarget(false);
  auto& button = o.AddComponent<engine::Button>();
  Label(o, "Label", "SHOP", {0.5f, 0.05f}, {220, 50}, 34);
  SceneObject& badge = Child(o, "Badge", {0.9f, 0.9f}, {70, 70});
  badge.AddComponent<engine::Image>("Badge").SetColor({0.9f, 0.2f, 0.2f, 1});
  badge.GetComponent<engine::Image>()->SetRaycastTarget(false);
  Label(badge, "Mark", "!", {0.5f, 0.5f}, {70, 70}, 48);
  // Hidden from the start; the home screen button is given the badge's rect below.
  badge.SetActive(false);
  auto& home =
      o.AddComponent<MarketplaceHomeScreenButton>(DefaultMarketplaceData(), badge.GetComponent<engine::RectTransform>());
  // The listener holds a Ref and tests it, so a click that comes after the component has gone does
  // nothing.
  button.onClick.AddListener([h = engine::Ref<MarketplaceHomeScreenButton>(&home)] {
    if (h) h->OpenMarketplacePopUp();
  });
  return home;
}

}  // namespace presswork
