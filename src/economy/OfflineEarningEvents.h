#pragma once
// The record the offline-earning system sends when it offers the income of the time away.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// Hours carries the whole minutes away, despite its name.
PRESSWORK_EVENT_WITH(ShowOfflineEarningPopUpEvent, float, Hours)

}  // namespace presswork
