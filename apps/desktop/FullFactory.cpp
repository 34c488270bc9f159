#include "FullFactory.h"

#include "src/app/states/GameStateSystem.h"
#include "src/automation/FullFactory.h"

namespace presswork::desktop {

namespace {

// Frames after the start at which the game starts and the floor opens: the level is up by then.
constexpr long kStartFrame = 30;
constexpr long kOpenFrame = 60;

}  // namespace

void FullFactoryOpener::AfterFrame(long frameIndex) {
  if (!started_ && frameIndex >= kStartFrame) {
    started_ = true;
    if (auto* states = Vantor::GetSystem<GameStateSystem>()) states->StartGame();
  }
  if (started_ && !opened_ && frameIndex >= kOpenFrame) {
    opened_ = true;
    automation::OpenFullFactory();
  }
}

}  // namespace presswork::desktop
