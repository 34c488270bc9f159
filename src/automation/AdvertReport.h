#pragma once
// The adverts and timed offers in the automation state: the full-screen house advert on screen
// (`advert`: `format`, `secondsLeft`, `closable`, or null), whether the banner shows (`banner`),
// whether sounds are held silent for an advert (`fullScreenAdvert`), and each HUD offer
// (`offers.speed` / `offers.income`: `shown`, `enabled`, `running`, `secondsLeft`,
// `nextDuration`).

#include <nlohmann/json_fwd.hpp>

namespace presswork::automation {

void ReportAdverts(nlohmann::json& state);

}  // namespace presswork::automation
