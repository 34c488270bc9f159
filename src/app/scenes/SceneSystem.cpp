/*
 * Loads and unloads scenes through the engine's scene manager and turns its notices into the
 * game's own events. Start requests the permanent scenes and then the first level; later loads
 * enter through LoadScene, which runs AdditiveLoad either alone or between two loading window
 * phases. The loads are routines that can overlap, and they share activeScenes, the ordered list
 * of slots, and loadingOperations, the loads still in progress.
 */
#include "src/app/scenes/SceneSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "src/app/levels/LevelSystem.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/events/SceneEvents.h"

namespace presswork {
namespace {
engine::SceneManager& Scenes() { return engine::Engine::Get().Scenes(); }

}  // namespace

void SceneSystem::Initialize() {
  BaseSystem::Initialize();
  loadedToken = Scenes().sceneLoaded.Connect([this](engine::Scene& scene, engine::LoadSceneMode) {
    // Listeners for game scenes hear of the scene before the general listeners do; unloading keeps
    // the same order.
    if (IsGameScene(scene)) GameSceneLoadedEvent::Create(&scene).Send();
    SceneLoadedEvent::Create(&scene).Send();
  });
  unloadedToken = Scenes().sceneUnloaded.Connect([this](engine::Scene& scene) {
    if (IsGameScene(scene)) GameSceneUnloadedEvent::Create(&scene).Send();
    SceneUnloadedEvent::Create(&scene).Send();
  });
}

void SceneSystem::DeInitialize() { DisconnectSceneNotices(); }

void SceneSystem::OnDestroy() {
  // A system dying after the registry (at quit) is not de-initialised, but the engine's notices
  // must not keep calling into it.
  DisconnectSceneNotices();
  BaseSystem::OnDestroy();
}

void SceneSystem::DisconnectSceneNotices() {
  // A zero token means not connected. DeInitialize and OnDestroy both come here, and clearing the
  // tokens turns the second call into a no-op.
  if (loadedToken) Scenes().sceneLoaded.Disconnect(loadedToken);
  if (unloadedToken) Scenes().sceneUnloaded.Disconnect(unloadedToken);
  loadedToken = unloadedToken = 0;
}

bool SceneSystem::IsGameScene(const engine::Scene& scene) const {
  return std::any_of(gameScenes.begin(), gameScenes.end(),
                     [&](const SceneReference& r) { return r.scenePath == scene.Path(); });
}

bool SceneSystem::IsSceneOpen(std::string_view s) const {
  // A scene that is listed but still loading does not count as open.
  for (const auto& scene : Scenes().LoadedScenes())
    if (scene->IsLoaded() && (scene->Name() == s || scene->Path() == s)) return true;
  return false;
}

bool SceneSystem::IsSceneValid(std::string_view s) const {
  const engine::SceneManager& scenes = Scenes();
  for (int i = 0; i < scenes.SceneCountInBuildSettings(); ++i) {
    const std::string& path = scenes.BuildPath(i);
    // Callers may pass a path or a bare name, so both forms are compared.
    if (path == s || engine::SceneNameFromPath(path) == s) return true;
  }
  return false;
}

void SceneSystem::Start() {
  LoadPermanentScenes();
  // The level load waits for the end of the frame, so the permanent scenes have been requested by
  // then.
  StartRoutine(LoadLevelAtEndOfFrame());
}

void SceneSystem::LoadPermanentScenes() {
  // Scenes already open are skipped so that they are not loaded twice, and one missing from the
  // build is passed over without the warning AdditiveLoad gives.
  for (const SceneReference& ref : permanentScenes)
    if (!IsSceneOpen(ref.scenePath) && IsSceneValid(ref.scenePath))
      Scenes().LoadScene(ref.scenePath, engine::LoadSceneMode::Additive);
}

engine::Routine SceneSystem::LoadLevelAtEndOfFrame() {
  co_await engine::EndOfFrame();
  if (LevelSystem* levels = Vantor::GetSystem<LevelSystem>()) levels->ConfigureAndLoadLevel();
}

void SceneSystem::LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                            std::function<void()> onSceneLoaded) {
  // None goes straight to the load, without the end-of-frame wait or the window phases.
  if (loadingType == LoadingType::None)
    StartRoutine(AdditiveLoad(std::move(sceneName), sceneOrderIndex, std::move(onSceneLoaded)));
  else
    StartRoutine(LoadWithLoadingWindow(std::move(sceneName), sceneOrderIndex, loadingType, std::move(onSceneLoaded)));
}

engine::Routine SceneSystem::AdditiveLoad(std::string sceneName, int sceneOrderIndex,
                                          std::function<void()> onSceneLoaded) {
  // Checked before anything is unloaded, so a wrong name costs no open scene. The routine ends
  // without calling onSceneLoaded, but LoadWithLoadingWindow still goes on to its closing phase.
  if (!IsSceneValid(sceneName)) {
    engine::Log::Warning(sceneName + " is not a valid scene!");
    co_return;
  }
  // A negative index counts as 0. With A, B and C active and index 1, C and then B are unloaded, A
  // stays, and the new scene becomes entry 1. An index past the end unloads nothing and the scene
  // is appended.
  const auto slot = static_cast<size_t>(std::max(sceneOrderIndex, 0));
  if (slot < activeScenes.size() && IsSceneOpen(activeScenes[slot])) {
    // The slot and every scene after it go, the last first.
    while (activeScenes.size() > slot) {
      const std::string path = activeScenes.back();
      // Popped before the lookup, so the list shrinks on every pass and the loop ends even when a
      // scene is no longer found.
      activeScenes.pop_back();
      engine::Scene* scene = Scenes().GetSceneByName(path);
      if (!scene) continue;
      const auto unload = Scenes().UnloadSceneAsync(*scene);
      // The predicates hold plain pointers: g++ 12 destroys captured owners of a co_await
      // temporary twice. The operations live in this frame until the wait ends.
      if (const engine::AsyncOperation* op = unload.get()) co_await engine::WaitUntil([op] { return op->IsDone(); });
    }
  }
  const auto load = Scenes().LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
  if (!load) co_return;
  // Listed while it runs so that overlapping loads can wait for it, and removed once it is done.
  loadingOperations.push_back(load);
  const engine::AsyncOperation* op = load.get();
  co_await engine::WaitUntil([op] { return op->IsDone(); });
  std::erase(loadingOperations, load);
  activeScenes.push_back(sceneName);
  if (MAKE_LAST_ADDITIVE_SCENE_ACTIVE)
    if (engine::Scene* scene = Scenes().GetSceneByName(sceneName)) Scenes().SetActiveScene(*scene);
  // Holds the callback back until the other loads in the list are done too, not just this one.
  co_await engine::WaitUntil([this] {
    return std::all_of(loadingOperations.begin(), loadingOperations.end(), [](const auto& op) { return op->IsDone(); });
  });
  if (onSceneLoaded) onSceneLoaded();
}

engine::Routine SceneSystem::LoadWithLoadingWindow(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                                                   std::function<void()> onSceneLoaded) {
  co_await engine::EndOfFrame();
  // The type decides which phase acts. With OutOnly this one passes without effect and the last
  // one hides the window; with InOnly the window appears here and stays up after the load.
  co_await LoadingWindowPhase(true, loadingType);
  co_await AdditiveLoad(std::move(sceneName), sceneOrderIndex, std::move(onSceneLoaded));
  co_await LoadingWindowPhase(false, loadingType);
}

engine::Routine SceneSystem::LoadingWindowPhase(bool appear, LoadingType loadingType) {
  const bool wanted = appear ? ShowsLoadingWindowBefore(loadingType) : HidesLoadingWindowAfter(loadingType);
  if (loadingWindowStep && wanted) co_await loadingWindowStep(appear);
}

}  // namespace presswork
