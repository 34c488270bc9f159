#pragma once
// Scene bookkeeping: the permanent scenes loaded at start, additive loads of the game scene
// into ordered slots, and the game's scene events for the engine's notices.
//
// Loading into a slot whose scene is still open first unloads that scene and every scene loaded
// after it, last first.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Signal.h"
#include "src/app/scenes/LoadingType.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

struct SceneReference {
  std::string scenePath;  // the scene's path in the build, compared as written
};

class SceneSystem : public BaseSystem<SceneSystem> {
 public:
  static constexpr int kExecutionPriority = 999;

  SceneSystem() = default;
  SceneSystem(std::vector<SceneReference> permanent, std::vector<SceneReference> game, SceneReference initial = {})
      : permanentScenes(std::move(permanent)), initialScene(std::move(initial)), gameScenes(std::move(game)) {}

  const std::vector<SceneReference>& GameScenes() const { return gameScenes; }
  const std::vector<std::string>& ActiveScenes() const { return activeScenes; }

  void LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                 std::function<void()> onSceneLoaded = {});
  bool IsSceneOpen(std::string_view sceneNameOrPath) const;
  bool IsSceneValid(std::string_view sceneNameOrPath) const;

  void LoadGameScene() { LoadScene(gameScenes.at(0).scenePath, 0, LoadingType::InAndOut); }
  void LoadInitialScene() { LoadScene(initialScene.scenePath, 0, LoadingType::OutOnly); }
  void LoadPermanentScenes();

  // Hook for the loading window: a routine that makes it appear (true) or disappear (false)
  // and ends when it is done. Installed by the window layer; without one the loads go on.
  using LoadingWindowStep = std::function<engine::Routine(bool appear)>;
  void SetLoadingWindowStep(LoadingWindowStep step) { loadingWindowStep = std::move(step); }
  // The loading window's part of a load of the given type: before it (appear) or after it.
  engine::Routine LoadingWindowPhase(bool appear, LoadingType loadingType);

  void Initialize() override;
  void DeInitialize() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine AdditiveLoad(std::string sceneName, int sceneOrderIndex, std::function<void()> onSceneLoaded);
  engine::Routine LoadWithLoadingWindow(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                                        std::function<void()> onSceneLoaded);
  engine::Routine LoadLevelAtEndOfFrame();
  bool IsGameScene(const engine::Scene& scene) const;
  void DisconnectSceneNotices();

  bool MAKE_LAST_ADDITIVE_SCENE_ACTIVE = true;
  std::vector<SceneReference> permanentScenes;  // authored
  SceneReference mainScene, initialScene, gameArtScene;
  std::vector<SceneReference> gameScenes;       // authored; [0] is where levels are played
  std::vector<std::shared_ptr<engine::AsyncOperation>> loadingOperations;
  std::vector<std::string> activeScenes;
  LoadingWindowStep loadingWindowStep;
  engine::Signal<engine::Scene&, engine::LoadSceneMode>::Token loadedToken = 0;
  engine::Signal<engine::Scene&>::Token unloadedToken = 0;
};

}  // namespace presswork
