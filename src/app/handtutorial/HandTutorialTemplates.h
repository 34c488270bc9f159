#pragma once
// The hand-tutorial windows as templates, for the hand-tutorial system's list.

#include <vector>

#include "engine/core/Template.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

engine::Template SwipeHandTutorialTemplate();       // "Hand"
engine::Template TapHandTutorialTemplate();         // "TapHandTutorial"
engine::Template EightSlideHandTutorialTemplate();  // "EightSlideHandTutorial"
// Swipe, tap and figure eight.
std::vector<WindowTemplate> HandTutorialTemplates();

}  // namespace presswork
