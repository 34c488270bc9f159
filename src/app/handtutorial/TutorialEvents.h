#pragma once

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// A hand tutorial finished appearing.
struct TutorialAppearingCompletedEvent : CustomEventOf<TutorialAppearingCompletedEvent> {
  static TutorialAppearingCompletedEvent Create() { return {}; }
};

}  // namespace presswork
