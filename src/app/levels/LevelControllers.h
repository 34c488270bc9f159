#pragma once
// Level controllers bring a level up: unload the previous level's content, clean memory, load
// the level's scene into slot 0, spawn its content and announce it.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "src/app/levels/LevelData.h"
#include "src/app/scenes/SceneSystem.h"

namespace presswork {

class LevelSystem;

class ILevelController {
 public:
  virtual ~ILevelController() = default;
  virtual void LoadLevel(ILevel* level, ILevelController* previousLevelController) = 0;
  virtual engine::Routine LoadLevelAssetsAndConfiguration() = 0;
  virtual engine::Routine UnLoadLevelAssetsAndConfiguration() = 0;
  // The controller's class name, matched against a level's controller type.
  virtual std::string ControllerTypeName() const = 0;
};

// The shared load sequence, independent of the level data class.
class LevelControllerBase : public engine::Component, public ILevelController {
 public:
  static constexpr bool USE_FIRSTOPEN = true;

  void LoadLevel(ILevel* level, ILevelController* previousLevelController) override;
  engine::Routine LoadLevelAssetsAndConfiguration() override;
  engine::Routine UnLoadLevelAssetsAndConfiguration() override;
  std::string ControllerTypeName() const override;

  virtual const SceneReference& GetSceneReference();
  void SetSceneReference(SceneReference ref) { sceneReference = std::move(ref); }
  ILevel* CurrentLevel() const { return currentLevel; }

  void Awake() override { Initialize(); }
  virtual void Initialize() {}

 protected:
  // True once per session for each controller class: the first load shows no loading window.
  virtual bool TakeSessionFirstOpen() = 0;
  SceneSystem* GetSceneSystem();
  LevelSystem* GetLevelSystem();
  // The scene in which levels are played: the scene system's first game scene.
  const SceneReference& GameSceneReference();

  ILevel* currentLevel = nullptr;
  SceneReference sceneReference;  // authored

 private:
  engine::Routine LoadRoutine(LoadingType loadingType, ILevelController* previous);
  engine::Routine OnSceneLevelLoaded();
  engine::Ref<SceneSystem> _sceneSystem;
  engine::Ref<engine::Component> _levelSystem;
};

template <class T>
class BaseLevelController : public LevelControllerBase {
 protected:
  bool TakeSessionFirstOpen() override {
    bool& first = engine::Engine::Get().Local<SessionFirstOpen>().value;
    const bool was = first;
    first = false;
    return was;
  }

 private:
  struct SessionFirstOpen {
    bool value = true;
  };
};

class LevelDataSpawnController : public engine::Component {
 public:
  virtual void Spawn(LevelData* data) = 0;
  virtual void Despawn() = 0;
};

class DefaultLevelController : public BaseLevelController<LevelData> {
 public:
  const SceneReference& GetSceneReference() override;
  engine::Routine LoadLevelAssetsAndConfiguration() override;
  engine::Routine UnLoadLevelAssetsAndConfiguration() override;

 private:
  std::vector<engine::Ref<LevelDataSpawnController>>& SpawnControllers();
  std::vector<engine::Ref<LevelDataSpawnController>> _spawnControllers;
  bool spawnControllersFound = false;
};

class BonusLevelController : public BaseLevelController<BonusLevelData> {
 public:
  const SceneReference& GetSceneReference() override;
};

class CustomLevelController : public DefaultLevelController {};

// Instantiates a level's own controller template with the level and removes it again.
class LevelSpawnManager : public LevelDataSpawnController {
 public:
  void Spawn(LevelData* data) override;
  void Despawn() override;

 private:
  engine::Ref<engine::SceneObject> instantiatedLevelController;
};

}  // namespace presswork
