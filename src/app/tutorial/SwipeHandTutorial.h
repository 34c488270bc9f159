#pragma once
// The hand that shows the player to swipe, shown when a level is ready to play.

#include "src/app/windows/BaseWindow.h"

namespace presswork {

class SwipeHandTutorial : public BaseWindow {};

}  // namespace presswork
