#pragma once
// The investor's own notices: it showed up at a world position (the HUD pointer starts its
// countdown and follows it), or it left (a tap, its time ran out, the currency turned).

#include "engine/math/Vector.h"
#include "src/framework/events/CustomEvent.h"

namespace presswork {

PRESSWORK_EVENT_WITH(EnableInvestorEvent, engine::Vector3, InvestorPosition)

struct DisableInvestorEvent : CustomEventOf<DisableInvestorEvent> {
  static DisableInvestorEvent Create() { return {}; }
};

}  // namespace presswork
