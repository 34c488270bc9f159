#pragma once
// The authored template of the window shown while the active currency turns.

#include "src/app/windows/WindowSystem.h"

namespace presswork {

// "MetaChangeLoadingWindow": a full-screen canvas with "Background" and "LoadingText".
WindowTemplate MetaChangeLoadingWindowTemplate();

}  // namespace presswork
