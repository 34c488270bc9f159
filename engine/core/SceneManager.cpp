/*
 * Loads, unloads and looks up scenes from a build list and tracks which one is active, beside a
 * persistent scene that outlives scene switches. Immediate loads go straight to LoadNow;
 * asynchronous requests wait in pending_ until ProcessAsync carries them out through the same
 * LoadNow and Unload. A load runs the scene's builder inside a Lifecycle batch, so components wake
 * only once the builder has returned. An unload destroys the objects first, then tells listeners,
 * then frees the scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
  // A callback added after completion runs at once, since the list of waiting callbacks is not run
  // again.
  if (done_) fn(*this);
  else completed_.push_back(std::move(fn));
}

SceneManager::SceneManager() {
  // Kept out of loaded_, so the lookups below and Single loads pass it over; build index -1
  // matches no entry of the build list.
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, 0);
  persistent_->loaded_ = true;
  // There is always an active scene; objects made before any load land in this one.
  active_ = &NewScene("Untitled", -1);
  active_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

Scene& SceneManager::NewScene(std::string path, int buildIndex) {
  // The list holds pointers, so the returned reference stays valid when it grows.
  loaded_.push_back(std::make_unique<Scene>(std::move(path), buildIndex, nextHandle_++));
  return *loaded_.back();
}

void SceneManager::SetBuildList(std::vector<SceneDefinition> scenes) { buildList_ = std::move(scenes); }

int SceneManager::BuildIndexOf(std::string_view nameOrPath) const {
  for (size_t i = 0; i < buildList_.size(); ++i) {
    const std::string& path = buildList_[i].path;
    // The first entry that matches by path or by name wins: with "A/Game.scene" at 0 and
    // "B/Game.scene" at 1, "Game" gives 0 and the second is reached only by its full path.
    if (path == nameOrPath) return static_cast<int>(i);
    if (SceneNameFromPath(path) == nameOrPath) return static_cast<int>(i);
  }
  return -1;
}

const std::string& SceneManager::BuildPath(int buildIndex) const {
  // Static, so that the reference returned for an index out of range outlives the call.
  static const std::string kEmpty;
  return buildIndex >= 0 && buildIndex < SceneCountInBuildSettings() ? buildList_[buildIndex].path : kEmpty;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list.");
    return nullptr;
  }
  return LoadNow(buildIndex, mode);
}

Scene* SceneManager::LoadScene(std::string_view nameOrPath, LoadSceneMode mode) {
  const int index = BuildIndexOf(nameOrPath);
  if (index < 0) {
    Log::Error("Scene '" + std::string(nameOrPath) + "' couldn't be loaded because it is not in the build list.");
    return nullptr;
  }
  return LoadNow(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Load;
  op->buildIndex_ = buildIndex;
  op->mode_ = mode;
  // Without an engine the request counts as made on frame 0 and is ready from frame 1.
  op->requestedFrame_ = Engine::Exists() ? Engine::Get().GetTime().frameCount : 0;
  pending_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view nameOrPath, LoadSceneMode mode) {
  const int index = BuildIndexOf(nameOrPath);
  if (index < 0) {
    Log::Error("Scene '" + std::string(nameOrPath) + "' couldn't be loaded because it is not in the build list.");
    return nullptr;
  }
  return LoadSceneAsync(index, mode);
}

Scene* SceneManager::LoadNow(int buildIndex, LoadSceneMode mode) {
  std::vector<Scene*> old;
  // Gathered before NewScene appends to loaded_, or the new scene would be unloaded with the old
  // ones.
  if (mode == LoadSceneMode::Single)
    for (auto& s : loaded_) old.push_back(s.get());
  Scene& scene = NewScene(buildList_[buildIndex].path, buildIndex);
  if (mode == LoadSceneMode::Single) {
    // The new scene becomes active before the old ones go, so nothing is left without one.
    Scene* previous = active_;
    active_ = &scene;
    activeSceneChanged.Emit(previous, active_);
    for (Scene* s : old) Unload(*s);
  }
  // Loaded from the start of the build: components waking in it must be able to find each other.
  scene.loaded_ = true;
  Lifecycle& life = Engine::Get().GetLifecycle();
  life.BeginBatch();
  // A definition without a builder still loads, as an empty scene.
  if (buildList_[buildIndex].build) buildList_[buildIndex].build(scene);
  // Closed before sceneLoaded is sent, so listeners find the components on active objects already
  // awake.
  life.EndBatch();
  sceneLoaded.Emit(scene, mode);
  return &scene;
}

void SceneManager::Unload(Scene& scene) {
  Lifecycle& life = Engine::Get().GetLifecycle();
  // Roots are copied: destroying one edits the list.
  const std::vector<SceneObject*> roots = scene.roots_;
  // Tearing down one root may run callbacks that destroy another, so ids are kept and those that
  // no longer resolve are skipped.
  std::vector<ObjectId> ids;
  for (SceneObject* r : roots) ids.push_back(r->Id());
  for (ObjectId id : ids)
    if (auto* o = static_cast<SceneObject*>(ObjectTable::Get().Resolve(id))) life.DestroyNow(*o);
  scene.loaded_ = false;
  // Sent while the scene still exists, so listeners can read its name and path; they must not keep
  // the reference, as the erase below frees it.
  sceneUnloaded.Emit(scene);
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& p) { return p.get() == &scene; });
  if (active_ == &scene) active_ = nullptr;
  if (it != loaded_.end()) loaded_.erase(it);
  // The earliest scene still loaded takes over. A Single load skips this, having already made its
  // new scene active; after the last scene goes, active_ stays null.
  if (!active_ && !loaded_.empty()) {
    active_ = loaded_.front().get();
    activeSceneChanged.Emit(nullptr, active_);
  }
}

bool SceneManager::UnloadScene(Scene& scene) {
  // At least one scene must remain so that another can become active.
  if (&scene == persistent_.get() || loaded_.size() <= 1) {
    Log::Warning("Unloading the last loaded scene " + scene.Path() + " is not supported.");
    return false;
  }
  Unload(scene);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  if (&scene == persistent_.get() || loaded_.size() <= 1) {
    Log::Warning("Unloading the last loaded scene " + scene.Path() + " is not supported.");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Unload;
  // The scene may be gone by the time this runs, so ProcessAsync looks the pointer up in loaded_
  // before using it.
  op->scene_ = &scene;
  op->requestedFrame_ = Engine::Exists() ? Engine::Get().GetTime().frameCount : 0;
  pending_.push_back(op);
  return op;
}

void SceneManager::ProcessAsync(uint64_t frame) {
  if (pending_.empty()) return;
  // Operations complete in request order, each on a frame after the one that asked for it.
  std::vector<std::shared_ptr<AsyncOperation>> ready;
  std::vector<std::shared_ptr<AsyncOperation>> waiting;
  for (auto& op : pending_) {
    // A request made on frame 10 still waits when frame 10 is processed and can run from frame 11.
    if (op->requestedFrame_ >= frame) {
      waiting.push_back(op);
    } else if (!op->allowActivation_) {
      // Progress rests at 0.9 until allowActivation_ is set; this holds back unloads as well as
      // loads.
      op->progress_ = 0.9f;
      waiting.push_back(op);
    } else {
      ready.push_back(op);
    }
  }
  // Replaced before any operation runs, so requests made by builders or callbacks join the new
  // list and wait for a later call.
  pending_ = std::move(waiting);
  for (auto& op : ready) {
    if (op->kind_ == AsyncOperation::Kind::Load) {
      op->scene_ = LoadNow(op->buildIndex_, op->mode_);
    } else {
      // Only the pointer is compared, because an earlier operation in this pass, such as a Single
      // load, may have freed the scene. The count is tested again for the same reason; if either
      // test fails, the operation still completes without unloading anything.
      const bool stillLoaded = std::any_of(loaded_.begin(), loaded_.end(),
                                           [&](const auto& p) { return p.get() == op->scene_; });
      if (stillLoaded && loaded_.size() > 1) Unload(*op->scene_);
      op->scene_ = nullptr;
    }
    op->done_ = true;
    op->progress_ = 1;
    // With done_ already set, a callback that registers another runs it at once and does not alter
    // the list being walked.
    auto callbacks = std::move(op->completed_);
    for (auto& fn : callbacks) fn(*op);
  }
}

bool SceneManager::SetActiveScene(Scene& scene) {
  // The persistent scene is never made active, so new objects do not land there by default.
  if (!scene.loaded_ || &scene == persistent_.get()) return false;
  Scene* previous = active_;
  active_ = &scene;
  // Choosing the scene that is already active succeeds without an event.
  if (previous != active_) activeSceneChanged.Emit(previous, active_);
  return true;
}

Scene* SceneManager::GetSceneAt(int index) const {
  return index >= 0 && index < SceneCount() ? loaded_[index].get() : nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (auto& s : loaded_)
    if (s->Name() == name || s->Path() == name) return s.get();
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : loaded_)
    if (s->BuildIndex() == buildIndex) return s.get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
  // The whole hierarchy moves, even when a child was passed in.
  SceneObject& root = object.GetTransform().Root()->GetSceneObject();
  if (root.scene_ == persistent_.get()) return;
  root.MoveToScene(*persistent_, true);
}

void SceneManager::UnloadAll() {
  // Queued operations are dropped without running their callbacks.
  pending_.clear();
  // Newest scene first, with the persistent scene's objects destroyed last, so they are still
  // there while the other scenes are torn down.
  while (!loaded_.empty()) {
    Scene& s = *loaded_.back();
    Unload(s);
  }
  Lifecycle& life = Engine::Get().GetLifecycle();
  const std::vector<SceneObject*> roots = persistent_->roots_;
  std::vector<ObjectId> ids;
  for (SceneObject* r : roots) ids.push_back(r->Id());
  for (ObjectId id : ids)
    if (auto* o = static_cast<SceneObject*>(ObjectTable::Get().Resolve(id))) life.DestroyNow(*o);
  active_ = nullptr;
}

}  // namespace engine
