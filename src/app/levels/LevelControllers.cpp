/*
 * Runs a level change as a chain of routines. LoadLevel stores the level and starts LoadRoutine,
 * which ends by requesting the scene; the scene's callback starts OnSceneLevelLoaded, which lets
 * the controller spawn its content, announces the level through LevelSystem and closes the loading
 * window. Concrete controllers override the scene and the two content steps. currentLevel carries
 * the level across the chain, so it has to stay valid until the announcement.
 */
#include "src/app/levels/LevelControllers.h"

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "src/app/AppSystem.h"
#include "src/app/levels/LevelPools.h"
#include "src/app/levels/LevelSystem.h"
#include "src/framework/Extentions.h"
#include "src/framework/systems/ClassNames.h"

namespace presswork {

SceneSystem* LevelControllerBase::GetSceneSystem() { return Vantor::GetSystem(_sceneSystem); }

LevelSystem* LevelControllerBase::GetLevelSystem() {
  if (!_levelSystem) _levelSystem = Vantor::GetSystem<LevelSystem>();
  return static_cast<LevelSystem*>(_levelSystem.Get());
}

std::string LevelControllerBase::ControllerTypeName() const {
  return StringExtentions::GetLastType(GameClassName(ClassName()));
}

const SceneReference& LevelControllerBase::GetSceneReference() { return sceneReference; }

void LevelControllerBase::LoadLevel(ILevel* level, ILevelController* previousLevelController) {
  currentLevel = level;
  // The session flag is read first, so it is used up whatever USE_FIRSTOPEN says. Later loads use
  // InOnly because the closing half belongs to OnSceneLevelLoaded. DefaultLevelController and
  // CustomLevelController share one flag, as both derive from BaseLevelController<LevelData>.
  const LoadingType type = TakeSessionFirstOpen() && USE_FIRSTOPEN ? LoadingType::None : LoadingType::InOnly;
  StartRoutine(LoadRoutine(type, previousLevelController));
}

engine::Routine LevelControllerBase::LoadLevelAssetsAndConfiguration() { co_await engine::NextFrame(); }
engine::Routine LevelControllerBase::UnLoadLevelAssetsAndConfiguration() { co_await engine::NextFrame(); }

engine::Routine LevelControllerBase::LoadRoutine(LoadingType loadingType, ILevelController* previous) {
  SceneSystem* scenes = GetSceneSystem();
  if (scenes) co_await scenes->LoadingWindowPhase(true, loadingType);
  // Null on the first load, and this same controller when two levels in a row use it. Waiting here
  // makes sure the old content is gone before the new content spawns.
  if (previous) co_await previous->UnLoadLevelAssetsAndConfiguration();
  if (AppSystem* app = Vantor::GetSystem<AppSystem>()) co_await app->CleanMemory();
  if (LevelSystem* levels = GetLevelSystem()) levels->LevelUnLoaded();
  if (!scenes) co_return;
  // LoadingType::None because the window phases here and in OnSceneLevelLoaded already surround
  // the load.
  scenes->LoadScene(GetSceneReference().scenePath, 0, LoadingType::None,
                    [this] { StartRoutine(OnSceneLevelLoaded()); });
}

engine::Routine LevelControllerBase::OnSceneLevelLoaded() {
  co_await LoadLevelAssetsAndConfiguration();
  if (LevelSystem* levels = GetLevelSystem()) levels->LevelLoaded(currentLevel, nullptr);
  if (SceneSystem* scenes = GetSceneSystem()) co_await scenes->LoadingWindowPhase(false, LoadingType::OutOnly);
}

// ---------------------------------------------------------------- concrete controllers

const SceneReference& LevelControllerBase::GameSceneReference() {
  // Static because the method returns a reference, which must outlive the call.
  static const SceneReference kNone;
  SceneSystem* scenes = GetSceneSystem();
  return scenes && !scenes->GameScenes().empty() ? scenes->GameScenes()[0] : kNone;
}

const SceneReference& DefaultLevelController::GetSceneReference() { return GameSceneReference(); }
const SceneReference& BonusLevelController::GetSceneReference() { return GameSceneReference(); }

std::vector<engine::Ref<LevelDataSpawnController>>& DefaultLevelController::SpawnControllers() {
  // The search runs once, even if it finds nothing. Spawn controllers created later are not picked
  // up, and those destroyed later are skipped by the Ref checks in the loops.
  if (!spawnControllersFound) {
    spawnControllersFound = true;
    std::vector<LevelDataSpawnController*> found;
    engine::FindObjectsOfType<LevelDataSpawnController>(found);
    for (auto* c : found) _spawnControllers.emplace_back(c);
  }
  return _spawnControllers;
}

engine::Routine DefaultLevelController::LoadLevelAssetsAndConfiguration() {
  // Null when the level is not a LevelData; LevelSpawnManager::Spawn then instantiates nothing.
  auto* data = dynamic_cast<LevelData*>(currentLevel);
  for (auto& c : SpawnControllers())
    if (c) c->Spawn(data);
  co_await engine::NextFrame();
}

engine::Routine DefaultLevelController::UnLoadLevelAssetsAndConfiguration() {
  for (auto& c : SpawnControllers())
    if (c) c->Despawn();
  // Pooled objects still out (sheets on the bands, pallets) go back and hear their despawn
  // while the scene they belong to is still whole.
  if (ILevelPools* pools = Vantor::FindProvided<ILevelPools>()) pools->DespawnAll();
  co_await engine::NextFrame();
}

void LevelSpawnManager::Spawn(LevelData* data) {
  if (data && data->LevelController)
    instantiatedLevelController = &engine::Instantiate(*data->LevelController, engine::Vector3::Zero(),
                                                       engine::Quaternion::Identity());
}

void LevelSpawnManager::Despawn() {
  // The Ref is empty when nothing was spawned or the object is already gone, so a repeated Despawn
  // does no harm.
  if (engine::SceneObject* o = instantiatedLevelController.Get()) engine::DestroyImmediate(*o);
  instantiatedLevelController.Reset();
}

}  // namespace presswork
