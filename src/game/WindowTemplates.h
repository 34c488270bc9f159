#pragma once
// The authored interface objects: the window templates the window system creates windows from,
// and the main canvas scene (the main canvas with its safe area and the opening loading screen).
// Objects carry clear names: automation taps them and reads their texts by name.

#include <vector>

#include "engine/core/Template.h"
#include "src/app/windows/WindowSystem.h"

namespace engine {
class Scene;
}

namespace presswork {

engine::Template MainMenuWindowTemplate();
engine::Template GamePlayWindowTemplate();      // holds the level panel ("LevelText")
engine::Template GameWonWindowTemplate();       // "NextButton"
engine::Template GameFailedWindowTemplate();    // "RetryButton", "Blocker"
engine::Template LoadingWindowTemplate();
engine::Template ToastMessageWindowTemplate();  // "TextPanel" / "ToastText"
engine::Template StaticMainCanvasTemplate();    // "SafeArea", "CheatButtons"
engine::Template GameOpenLoadingTemplate();     // "LoadingSlider", "PercentageText"

// Every framework window template, for the window system.
std::vector<WindowTemplate> FrameworkWindowTemplates();

// The main canvas with its safe area, and the opening loading screen over everything.
void BuildMainCanvasScene(engine::Scene& scene);

}  // namespace presswork
