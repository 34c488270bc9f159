#pragma once
// What comes up on its own while a test plays by touch, answered as a player would: the free
// speed run taken, a rewarded offer declined, the rating window answered Later. Each is a tap on
// the window's own button where it shows.

#include <string>

#include "engine/core/Engine.h"
#include "src/automation/Finger.h"

namespace presswork::test {

inline constexpr const char* kInterruptionButtons[] = {
    "StaticMainCanvas/SafeArea/FreeSpeedOfferPopUp/Contents/ClaimButton",
    "StaticMainCanvas/SafeArea/SpeedOfferRewardedPopUp/Contents/NoThanksButton",
    "StaticMainCanvas/SafeArea/IncomeOfferRewardedPopUp/Contents/NoThanksButton",
    "StaticMainCanvas/SafeArea/RateUsPopUp/Contents/LaterButton",
};

// Taps away whatever of those shows, unless the touch is meant for that window itself; answers
// whether it tapped anything. `settle` runs the frames after each tap.
template <class Settle>
bool AnswerInterruptions(engine::Engine& engine, double frame, const std::string& meantFor, Settle settle) {
  bool tapped = false;
  for (const char* button : kInterruptionButtons) {
    const std::string path(button);
    const std::string window = path.substr(0, path.find("/Contents"));
    if (meantFor.find(window.substr(window.rfind('/') + 1)) != std::string::npos) continue;
    // A window that is up may still be growing into place: wait for its button a little.
    const engine::SceneObject* shown = automation::FindByPath(window);
    for (int tries = 0; shown && shown->ActiveInHierarchy() && tries < 5; ++tries) {
      if (const auto at = automation::TouchPointOf(path, nullptr)) {
        automation::Tap(engine, *at, frame);
        settle();
        tapped = true;
        break;
      }
      settle();
    }
  }
  return tapped;
}

}  // namespace presswork::test
