/*
 * Creating the event already sets its preference to 1, before any sending.
 */
#include "src/economy/CurrencyEvents.h"

#include "engine/storage/Prefs.h"

namespace presswork {

ShowPremiumCurrencyEvent ShowPremiumCurrencyEvent::Create() {
  engine::Prefs::SetInt(kShowPremiumCurrencyKey, 1);
  return {};
}

}  // namespace presswork
