#pragma once
// The marketplace's authored objects, built by code. Objects carry clear names, so automation
// and tests reach them by path:
//   HUD: "MarketplaceButton" (with "Badge")
//   MarketplacePopUp/Contents/Rows/<row>: "HeaderRow", "FreeRow", "DiamondRow", each with "Icon",
//   "Description" and, on products, "BuyButton" ("Cost"); rows are named after their product
//   ("DiamondRow_time_wrap_hours_6").

#include "src/app/windows/WindowSystem.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class MarketplaceHomeScreenButton;

WindowTemplate MarketplacePopUpTemplate();
MarketplaceHomeScreenButton& AddMarketplaceHudButton(engine::SceneObject& hud);

}  // namespace presswork
