#pragma once
// The records the warehouse's constructions send (the warehouse's own notices that the guided
// session follows are in src/tutorial/MetaTutorialEvents.h).

#include <string>
#include <utility>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class Construction;

// A site's state moved forward (sent by ChangeState, never by a reload).
PRESSWORK_EVENT_WITH(ConstructionStateChangedEvent, presswork::Construction*, Construction)

// The player unlocked a site, with gold or an advert.
struct ConstructionUnlockEvent : CustomEventOf<ConstructionUnlockEvent> {
  std::string ConstructionId;
  static ConstructionUnlockEvent Create(std::string id) {
    ConstructionUnlockEvent e;
    e.ConstructionId = std::move(id);
    return e;
  }
};

}  // namespace presswork
