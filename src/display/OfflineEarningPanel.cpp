/*
 * Turns each offline-earning event into a routine that waits for a free moment and then opens the
 * pop-up. The handler only starts the routine and returns. The systems are looked up inside the
 * routine and kept in references, so a later run can use them again.
 */
#include "src/display/OfflineEarningPanel.h"

#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/display/DisplayRandom.h"
#include "src/display/OfflineEarningPopUp.h"
#include "src/economy/OfflineEarningEvents.h"
#include "src/framework/events/EventManager.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {

void OfflineEarningPanel::OnEnable() {
  EventManager::RegisterHandler(this, &OfflineEarningPanel::OnShowOfflineEarningPopUp);
}

void OfflineEarningPanel::OnDisable() {
  EventManager::UnregisterHandler(this, &OfflineEarningPanel::OnShowOfflineEarningPopUp);
}

void OfflineEarningPanel::OnShowOfflineEarningPopUp(ShowOfflineEarningPopUpEvent&) { StartRoutine(Present()); }

bool OfflineEarningPanel::CanPresent() {
  GameStateSystem* states = Vantor::GetSystem(_gameStateSystem);
  return states && states->IsGamePlaying();
}

engine::Routine OfflineEarningPanel::Present() {
  co_await engine::WaitUntil([this] { return CanPresent(); });
  if (!_popUpSystem) _popUpSystem = Vantor::GetSystem<PopUpSystem>();
  // Without a pop-up system the condition is true at once, so the routine does not hang here, and
  // the last step then shows nothing.
  co_await engine::WaitUntil([this] { return !_popUpSystem || !_popUpSystem->IsActivePopUp(); });
  co_await engine::EndOfFrame();
  if (!_tutorialSystem) _tutorialSystem = Vantor::GetSystem<brimlow::TutorialSystem>();
  const brimlow::TutorialSystem* tutorials = _tutorialSystem.Get();
  // A missing tutorial system counts like an unfinished step: the routine ends and this event's
  // offer is not tried again.
  if (!tutorials || !tutorials->ShowPressMachineTutorial() || !tutorials->ShowPrintMachineTutorial() ||
      !tutorials->ShowBandTutorial())
    co_return;
  co_await engine::WaitForSeconds(static_cast<float>(DisplayRandom::RangeInclusive(kMinDelaySeconds, kMaxDelaySeconds)));
  if (PopUpSystem* popUps = _popUpSystem.Get()) popUps->Show<OfflineEarningPopUp>();
}

}  // namespace presswork
