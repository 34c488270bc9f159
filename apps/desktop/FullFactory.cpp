#include "FullFactory.h"

#include "src/app/states/GameStateSystem.h"
#include "src/automation/FullFactory.h"
#include "src/automation/Interactive.h"

namespace presswork::desktop {

namespace {

// Frames after the start at which the game starts and the floor opens: the level is up by then.
constexpr long kStartFrame = 30;
constexpr long kOpenFrame = 60;

}  // namespace

void FullFactoryOpener::AfterFrame(long frameIndex) {
  // Not before the level takes touches: on a first start the consent window comes first, and
  // the floor opens the same while after the start as it always has.
  if (!started_ && frameIndex >= kStartFrame && automation::LevelTakesTouches()) {
    started_ = true;
    startFrame_ = frameIndex;
    if (auto* states = Vantor::FindSystem<GameStateSystem>()) states->StartGame();
  }
  if (started_ && !opened_ && frameIndex >= startFrame_ + (kOpenFrame - kStartFrame)) {
    opened_ = true;
    automation::OpenFullFactory();
  }
}

}  // namespace presswork::desktop
