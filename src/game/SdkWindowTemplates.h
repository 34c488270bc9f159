#pragma once
// The publishing SDK's windows in the game's look: its loading window, the consent window and
// the update window. They stand in for a phone's native dialogs, drawn over everything else.

#include "engine/core/Template.h"

namespace presswork {

engine::Template SdkLoadingWindowTemplate();
engine::Template GdprWindowTemplate();
engine::Template ForcedUpdateWindowTemplate();

}  // namespace presswork
