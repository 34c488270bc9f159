#pragma once
// Catalogued assets instantiated asynchronously: a catalog entry names a registered template;
// an instantiation requested now completes on a later frame, on the main thread, with the new
// root object (created without a parent), and a created instance is given back through
// ReleaseInstance, which destroys it. It stands in for a streaming asset library: nothing here
// loads from disk, but callers see the same timing, so they are written for a load that takes
// frames.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "src/framework/systems/SingletonComponent.h"

namespace engine {
class SceneObject;
}

namespace presswork {

// A catalog entry: the key of a registered template.
struct AssetReference {
  std::string key;
  bool IsValid() const { return !key.empty(); }
};

// One requested instantiation; the default handle names none.
struct AssetLoadHandle {
  uint32_t id = 0;
  bool IsValid() const { return id != 0; }
  friend bool operator==(const AssetLoadHandle&, const AssetLoadHandle&) = default;
};

class AssetCatalog : public SingletonComponent<AssetCatalog> {
 public:
  using Completion = std::function<void(engine::SceneObject&)>;

  // Registers (or replaces) the template behind key.
  void Register(std::string key, engine::Template tmpl);
  bool Contains(const std::string& key) const { return templates_.count(key) != 0; }

  // Starts instantiating entry; done runs with the new root object once the load completes, at
  // the earliest on the next frame. An unknown entry logs an error and never completes (the
  // handle stays pending until cancelled).
  AssetLoadHandle InstantiateAsync(const AssetReference& entry, Completion done);
  // True from the request until completion or cancel.
  bool IsPending(AssetLoadHandle handle) const;
  // Drops a pending load: its completion never runs. Unknown or finished handles are ignored.
  void Cancel(AssetLoadHandle handle);
  // Destroys a created instance (at the end of the frame).
  void ReleaseInstance(engine::SceneObject& instance);

  // Frames between a request and its completion (at least 1; default 1).
  void SetCompletionDelayFrames(int frames) { delayFrames_ = frames < 1 ? 1 : frames; }
  int CompletionDelayFrames() const { return delayFrames_; }

  void Update() override;

 private:
  struct Pending {
    uint32_t id;
    std::string key;
    uint64_t readyFrame;
    bool known;
    Completion done;
  };

  std::map<std::string, engine::Template, std::less<>> templates_;
  std::vector<Pending> pending_;
  uint32_t nextId_ = 1;
  int delayFrames_ = 1;
};

}  // namespace presswork
