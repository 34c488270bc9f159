#include "FullFactory.h"

#include "engine/ui/Input.h"
#include "src/app/states/GameStateSystem.h"
#include "src/automation/Finger.h"
#include "src/automation/FullFactory.h"
#include "src/automation/Interactive.h"

namespace presswork::desktop {

namespace {

// Frames after the start at which the game starts and the floor opens: the level is up by then.
constexpr long kStartFrame = 30;
constexpr long kOpenFrame = 60;
// How often the opener looks for an advert it can close.
constexpr long kAdvertLookFrames = 15;
constexpr const char* kAdvertClosePath = "HouseAdvert/CloseButton";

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
  // Adverts come as they would to a player; each is closed with a touch once it can be, so the
  // frames timed are the factory's and not an advert's.
  if (frameIndex % kAdvertLookFrames == 0)
    if (const auto point = automation::TouchPointOf(kAdvertClosePath, nullptr)) engine::Input::QueueTap(*point);
}

}  // namespace presswork::desktop
