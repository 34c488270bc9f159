#pragma once
// The investor and the marketplace in the automation state (docs/automation.md): `investor`
// (`summoned`, `shown`, the counts since the last one and, while shown, what it offers) and
// `marketplace` (the free skip ticket's availability and whether the shop's badge shows).

#include <nlohmann/json_fwd.hpp>

namespace presswork::automation {

void ReportInvestorAndMarketplace(nlohmann::json& state);

}  // namespace presswork::automation
