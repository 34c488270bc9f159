#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

std::string_view SceneNameFromPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const auto dot = path.rfind('.');
  return dot == std::string_view::npos ? path : path.substr(0, dot);
}

Scene::Scene(std::string path, int buildIndex, int handle)
    : path_(std::move(path)), name_(SceneNameFromPath(path_)), buildIndex_(buildIndex), handle_(handle) {}

Scene::~Scene() {
  // Objects are normally destroyed through the life cycle before the scene goes; this only
  // frees what is left without calling into components. Children first keeps parents valid.
  roots_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
  object->scene_ = this;
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
  const size_t i = object.sceneIndex_;
  std::unique_ptr<SceneObject> owned = std::move(objects_[i]);
  // Swap-remove: the order of objects_ carries no meaning, roots_ holds the hierarchy order.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  RemoveRoot(object);
  return owned;
}

void Scene::AddRoot(SceneObject& object) { roots_.push_back(&object); }

void Scene::RemoveRoot(SceneObject& object) { std::erase(roots_, &object); }

}  // namespace engine
