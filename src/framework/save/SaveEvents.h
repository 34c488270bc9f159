#pragma once
// What the save system tells the layers above. It never opens a window itself: the shell
// answers this notice with a toast.

#include <string>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

// A write failed and the game goes on from memory; sent at most once a minute while writes
// keep failing. Message is the text to show the player.
PRESSWORK_EVENT_WITH(SaveWriteFailedEvent, std::string, Message)

}  // namespace presswork
