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
  // Not before the game's systems are up: on a first start the consent window comes first.
  auto* states = Vantor::FindSystem<GameStateSystem>();
  if (!started_ && frameIndex >= kStartFrame && states) {
    started_ = true;
    states->StartGame();
  }
  if (started_ && !opened_ && frameIndex >= kOpenFrame) {
    opened_ = true;
    automation::OpenFullFactory();
  }
}

}  // namespace presswork::desktop
