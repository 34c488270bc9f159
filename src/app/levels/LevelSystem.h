/*
 * Keeps the current and highest level numbers, which are saved, beside pointers to the level and
 * controller in play, which are not saved and start out null on each run. The buttons load a level
 * by calling SetLevel, SetLevelContoller and LoadLevel in that order, while the scene system calls
 * ConfigureAndLoadLevel at the end of the frame it starts in.
 */
#pragma once
// Level numbers, the level controllers and level loading. The game plays one level for its
// whole life; the framework around it is complete because start-up runs through it.

#include <memory>
#include <string>
#include <vector>

#include "src/app/levels/LevelControllers.h"
#include "src/app/levels/LevelData.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

struct GameWonEvent;

class LevelSystem : public BaseSystem<LevelSystem> {
 public:
  static constexpr int kExecutionPriority = -10;
  static constexpr int32_t LOOP_LEVEL_INDEX = 1;

  LevelSystem() = default;
  explicit LevelSystem(std::shared_ptr<AllLevels> levels) : allLeves(std::move(levels)) {}

  // Null after the default constructor until levels are authored in. The system keeps its share of
  // the ownership, so callers must not delete the result.
  const AllLevels* GetAllLevels() const { return allLeves.get(); }
  int32_t CurrentLevelNumber() const { return currentLevelNumber; }
  void SetCurrentLevelNumber(int32_t n) { currentLevelNumber = n; }
  int32_t HighestLevelNumber() const { return highestLevelNumber; }
  ILevel* CurrentLevel() const { return currentLevel; }
  ILevelController* CurrentLevelController() const { return currentLevelController; }

  void SetLevelIndex(int32_t levelIndex);
  void SetCurrentLevelNumberViaID(const std::string& levelId);
  void ConfigureAndLoadLevel();
  virtual void SetLevel();
  void SetLevelContoller();
  void LoadLevel();
  void IncreaseLevel();
  void LevelLoaded(ILevel* level, void* levelRef);
  void LevelUnLoaded();

  void SetDefaults() override;
  void Initialize() override;
  void DeInitialize() override;
  // The strings are the keys in the save: renaming one cuts its number off from what was stored
  // under the old key.
  void VisitSavedFields(SavedFieldVisitor& v) override {
    v.Field("Vantor.Level.CurrentLevelNumber", currentLevelNumber);
    v.Field("Vantor.Level.HighestLevelNumber", highestLevelNumber);
  }

 private:
  void OnGameWon(GameWonEvent&);
  std::vector<ILevelController*>& LevelControllers();

  std::shared_ptr<AllLevels> allLeves;  // authored
  int32_t currentLevelNumber = 1;
  int32_t highestLevelNumber = 1;
  std::vector<ILevelController*> _levelControllers;
  bool levelControllersFound = false;
  ILevelController* currentLevelController = nullptr;
  ILevelController* previousLevelController = nullptr;
  ILevel* currentLevel = nullptr;
};

}  // namespace presswork
