/*
 * Adds the `investor` and `marketplace` sections to the state it is given, reading both from the
 * running game. The investor section is left out when no manager is found, while the marketplace
 * section is written on every call with fallback values for what is missing.
 */
#include "src/automation/OffersReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "src/automation/Finger.h"
#include "src/economy/FreeProducts.h"
#include "src/offers/investor/InvestorController.h"
#include "src/offers/investor/InvestorManager.h"
#include "src/offers/marketplace/MarketplaceHomeScreenButton.h"

namespace presswork::automation {

void ReportInvestorAndMarketplace(nlohmann::json& state) {
  if (InvestorManager* manager = engine::FindObjectOfType<InvestorManager>()) {
    nlohmann::json investor = {{"summoned", manager->IsSummoned()},
                               {"shown", manager->IsInvestorShown()},
                               {"printMachineCount", manager->PrintMachineCount()},
                               {"buildingCount", manager->BuildingCount()}};
    // The offer needs both a controller and a shown investor, so a missing `offer` key means that
    // there is nothing to accept now.
    if (const InvestorController* controller = manager->Investor(); controller && manager->IsInvestorShown())
      investor["offer"] = {{"money", controller->Offer().money},
                           {"gold", controller->Offer().gold},
                           {"crypto", controller->Offer().crypto},
                           {"thirdCurrency", controller->Offer().thirdCurrency},
                           {"fourthCurrency", controller->Offer().fourthCurrency}};
    state["investor"] = std::move(investor);
  }
  static constexpr const char* kAvailability[] = {"notYetAvailable", "available", "claimed"};
  // The number picks its word by position, 0 giving "notYetAvailable" and 2 "claimed". The order
  // of the words must therefore follow the values; one outside 0 to 2 reads "unknown".
  const int free = FreeProducts::MarketplaceItemAvailability(FreeProducts::SKIP_TICKET_1_SAVE_KEY);
  nlohmann::json marketplace = {{"freeSkipTicket", free >= 0 && free <= 2 ? kAvailability[free] : "unknown"}};
  const engine::SceneObject* button = FindByPath("GamePlayWindow/MarketplaceSafeArea/MarketplaceButton");
  const auto* shop = button ? button->GetComponent<MarketplaceHomeScreenButton>() : nullptr;
  // Also false when the button or its component is not found.
  marketplace["badge"] = shop && shop->BadgeShown();
  state["marketplace"] = std::move(marketplace);
}

}  // namespace presswork::automation
