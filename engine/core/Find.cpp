/*
 * Walks the object trees of the loaded scenes, parents before children, and answers name and tag
 * queries from that walk. The queries share one traversal and differ in the callback they pass,
 * whose true answer unwinds the recursion and ends the search. Nothing is cached here, so a query
 * visits active objects until it meets a match or runs out.
 */
#include "engine/core/Find.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

std::vector<Component*>& detail::FoundScratch() {
  // Allocated once and never freed, so no destructor runs at program exit. Callers share the one
  // vector, and its contents last until the next query clears it.
  static std::vector<Component*>* found = new std::vector<Component*>;
  return *found;
}

namespace {
bool Walk(SceneObject& o, bool includeInactive, const std::function<bool(SceneObject&)>& fn) {
  if (o.IsDestroying()) return false;
  if (!includeInactive && !o.ActiveInHierarchy()) return false;
  // Runs inside the open loops over child lists, so callbacks here only collect and change no
  // hierarchy.
  if (fn(o)) return true;
  for (Transform* child : o.GetTransform().Children())
    if (Walk(child->GetSceneObject(), includeInactive, fn)) return true;
  return false;
}

bool WalkScene(const Scene& scene, bool includeInactive, const std::function<bool(SceneObject&)>& fn) {
  for (SceneObject* root : scene.RootObjects())
    if (Walk(*root, includeInactive, fn)) return true;
  return false;
}
}  // namespace

void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject&)>& fn) {
  SceneManager& scenes = Engine::Get().Scenes();
  for (const auto& scene : scenes.LoadedScenes())
    if (scene->IsLoaded() && WalkScene(*scene, includeInactive, fn)) return;
  WalkScene(scenes.PersistentScene(), includeInactive, fn);
}

SceneObject* FindSceneObject(std::string_view name) {
  SceneObject* found = nullptr;
  ForEachSceneObject(false, [&](SceneObject& o) {
    if (o.Name() == name) found = &o;
    return found != nullptr;
  });
  return found;
}

SceneObject* FindWithTag(std::string_view tag) {
  SceneObject* found = nullptr;
  ForEachSceneObject(false, [&](SceneObject& o) {
    if (o.CompareTag(tag)) found = &o;
    return found != nullptr;
  });
  return found;
}

void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out) {
  ForEachSceneObject(false, [&](SceneObject& o) {
    if (o.CompareTag(tag)) out.push_back(&o);
    return false;
  });
}

}  // namespace engine
