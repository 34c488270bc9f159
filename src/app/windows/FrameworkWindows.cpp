/*
 * Both button handlers first set touch blocking, then make the same three level-system calls in
 * order; without a level system nothing is loaded.
 */
#include "src/app/windows/FrameworkWindows.h"

#include "src/app/levels/LevelSystem.h"

namespace presswork {
namespace {
void LoadCurrentLevel() {
  if (LevelSystem* levels = Vantor::GetSystem<LevelSystem>()) {
    levels->SetLevel();
    levels->SetLevelContoller();
    levels->LoadLevel();
  }
}
}  // namespace

void GameWonWindow::_NextButton() {
  SetBlocksRaycasts(true);
  LoadCurrentLevel();
}

void GameFailedWindow::_RetryButton() {
  SetActiveBlocker(true);
  LoadCurrentLevel();
}

}  // namespace presswork
