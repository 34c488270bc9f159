#pragma once
// The three player switches of the settings pop-up, announced as they change.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

PRESSWORK_EVENT_WITH(SoundStatusChangedEvent, bool, SoundStatus)
PRESSWORK_EVENT_WITH(MusicStatusChangedEvent, bool, MusicStatus)
PRESSWORK_EVENT_WITH(VibrationChangeEvent, bool, VibrationStatus)

}  // namespace presswork
