/*
 * Keeps the player's level numbers and turns them into a running level. ConfigureAndLoadLevel
 * picks the level, then the controller whose type name matches it, then hands over to that
 * controller; each step reads what the one before it set. The controller reports back through
 * LevelLoaded and LevelUnLoaded, which send the bus events. A win only advances the numbers, and
 * the next level starts with the next load.
 */
#include "src/app/levels/LevelSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "src/sdk/LevelEvents.h"
#include "src/app/states/GameStateEvents.h"
#include "src/framework/events/EventManager.h"

namespace presswork {

void LevelSystem::SetDefaults() {
  currentLevelNumber = 1;
  highestLevelNumber = 1;
}

void LevelSystem::Initialize() {
  BaseSystem::Initialize();
  EventManager::RegisterHandler(this, &LevelSystem::OnGameWon);
}

void LevelSystem::DeInitialize() {
  EventManager::UnregisterHandler(this, &LevelSystem::OnGameWon);
  StopAllRoutines();
}

void LevelSystem::OnGameWon(GameWonEvent&) { IncreaseLevel(); }

std::vector<ILevelController*>& LevelSystem::LevelControllers() {
  if (!levelControllersFound) {
    levelControllersFound = true;
    GetSceneObject().GetComponentsInChildren<ILevelController>(_levelControllers, true);
  }
  return _levelControllers;
}

void LevelSystem::SetLevel() {
  const int count = allLeves ? static_cast<int>(allLeves->Levels.size()) : 0;
  int index = currentLevelNumber;
  // With 5 levels, numbers 0 to 4 are accepted; 7 logs the error and falls back to 1. With a
  // single level, that fallback is out of range too and currentLevel becomes null.
  if (!allLeves || currentLevelNumber < 0 || currentLevelNumber >= count) {
    engine::Log::Error("CurrentLevel number is out of index of AllLevels.");
    currentLevelNumber = 1;
    if (!allLeves) {
      currentLevel = nullptr;
      return;
    }
    index = 1;
  }
  // Index 1 is the default level; a list shorter than that has nothing to play.
  currentLevel = index < count ? allLeves->Levels[static_cast<size_t>(index)].get() : nullptr;
}

void LevelSystem::SetLevelContoller() {
  // Saved before the search overwrites it, so the new controller can unload the old one's content.
  // If no controller matches, the current one stays null and LoadLevel does nothing.
  previousLevelController = currentLevelController;
  currentLevelController = nullptr;
  if (!currentLevel) return;
  for (ILevelController* c : LevelControllers())
    if (c->ControllerTypeName() == currentLevel->LevelControllerType()) {
      currentLevelController = c;
      break;
    }
}

void LevelSystem::LoadLevel() {
  if (currentLevelController) currentLevelController->LoadLevel(currentLevel, previousLevelController);
}

void LevelSystem::ConfigureAndLoadLevel() {
  SetLevel();
  SetLevelContoller();
  LoadLevel();
}

void LevelSystem::IncreaseLevel() {
  const int count = allLeves ? static_cast<int>(allLeves->Levels.size()) : 0;
  // With 5 levels, 3 goes to 4 and 4 goes to LOOP_LEVEL_INDEX, while highestLevelNumber keeps
  // climbing through the loops.
  currentLevelNumber = currentLevelNumber < count - 1 ? currentLevelNumber + 1 : LOOP_LEVEL_INDEX;
  highestLevelNumber += 1;
}

void LevelSystem::SetLevelIndex(int32_t levelIndex) {
  currentLevelNumber = levelIndex;
  highestLevelNumber = levelIndex;
}

void LevelSystem::SetCurrentLevelNumberViaID(const std::string& levelId) {
  // An unknown ID leaves -1, which SetLevel rejects and replaces with 1.
  currentLevelNumber = -1;
  if (!allLeves) return;
  for (size_t i = 0; i < allLeves->Levels.size(); ++i)
    if (allLeves->Levels[i]->ID() == levelId) {
      currentLevelNumber = static_cast<int32_t>(i);
      return;
    }
}

void LevelSystem::LevelLoaded(ILevel* level, void* levelRef) {
  LevelLoadedEvent::Create(level, levelRef, highestLevelNumber, currentLevelNumber).Send();
}

void LevelSystem::LevelUnLoaded() { LevelUnloadedEvent::Create().Send(); }

}  // namespace presswork
