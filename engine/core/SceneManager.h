#pragma once
// The build list of scenes and the loaded scenes. A scene definition is a path plus a builder
// that populates a fresh scene; loading runs the builder inside one creation batch, so the new
// components wake in ascending execution priority once all of them exist.
//
// Loads are immediate (done when the call returns) or asynchronous (done at the start of a
// later frame). Single loads unload every loaded scene first; additive loads keep them. The
// persistent scene holds objects that survive scene changes and is never unloaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

struct SceneDefinition {
  std::string path;                    // e.g. "Scenes/Startup.scene"; the name is "Startup"
  std::function<void(Scene&)> build;   // creates the scene's objects
};

// Progress of an asynchronous load or unload.
class AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : progress_; }
  // While false, a load waits at 0.9 progress and does not complete.
  bool AllowSceneActivation() const { return allowActivation_; }
  void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
  Scene* GetScene() const { return scene_; }
  // Called once when the operation completes (at once if it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> fn);

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload };
  Kind kind_ = Kind::Load;
  int buildIndex_ = -1;
  LoadSceneMode mode_ = LoadSceneMode::Additive;
  uint64_t requestedFrame_ = 0;
  float progress_ = 0;
  bool allowActivation_ = true;
  bool done_ = false;
  Scene* scene_ = nullptr;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void SetBuildList(std::vector<SceneDefinition> scenes);
  int SceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  // Build index of a scene by name or path, or -1.
  int BuildIndexOf(std::string_view nameOrPath) const;
  const std::string& BuildPath(int buildIndex) const;

  // Loads by build index, or by name or path. Unknown scenes log an error and return null.
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadScene(std::string_view nameOrPath, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view nameOrPath,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Unloading the last loaded scene is refused (there is always an active scene).
  bool UnloadScene(Scene& scene);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene);

  Scene* GetActiveScene() const { return active_; }
  bool SetActiveScene(Scene& scene);
  int SceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene* GetSceneAt(int index) const;
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded_; }

  // The scene of objects that survive scene changes.
  Scene& PersistentScene() { return *persistent_; }
  void DontDestroyOnLoad(SceneObject& object);

  // Notices, sent after the scene's components woke (loaded) or were destroyed (unloaded).
  Signal<Scene&, LoadSceneMode> sceneLoaded;
  Signal<Scene&> sceneUnloaded;
  Signal<Scene*, Scene*> activeSceneChanged;

  // Frame step: completes asynchronous operations requested on an earlier frame.
  void ProcessAsync(uint64_t frame);
  // Destroys every scene, persistent included, through the life cycle.
  void UnloadAll();

 private:
  Scene* LoadNow(int buildIndex, LoadSceneMode mode);
  void Unload(Scene& scene);
  Scene& NewScene(std::string path, int buildIndex);

  std::vector<SceneDefinition> buildList_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
  std::vector<std::shared_ptr<AsyncOperation>> pending_;
};

}  // namespace engine
