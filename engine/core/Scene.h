#pragma once
// A loaded scene: the objects that a scene definition's builder created, plus any created in it
// later. Scenes are made and unloaded only by the SceneManager.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// A scene's name: its path's file name without folders and extension ("Scenes/Main/Game.scene"
// -> "Game").
std::string_view SceneNameFromPath(std::string_view path);

class Scene {
 public:
  Scene(std::string path, int buildIndex, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The name is the path's file name without folders and extension.
  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  int BuildIndex() const { return buildIndex_; }
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<SceneObject*>& RootObjects() const { return roots_; }
  size_t ObjectCount() const { return objects_.size(); }

 private:
  friend class SceneObject;
  friend class SceneManager;
  friend class Lifecycle;

  void Adopt(std::unique_ptr<SceneObject> object);     // takes ownership (not a root yet)
  std::unique_ptr<SceneObject> Release(SceneObject& object);
  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);

  std::string path_;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // every object, in no particular order
  std::vector<SceneObject*> roots_;                    // root objects, in hierarchy order
};

}  // namespace engine
