#pragma once
// One pool of scene objects per template, made on first use under an owner object (so the pools
// go with it), for the systems that hand out pooled windows: hand tutorials and feedback items.
// An object goes back to the pool of the template it was made from (its name is the template's).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/pool/SceneObjectPool.h"

namespace presswork {

class TemplatePools {
 public:
  // An object of source's pool, active under parent with its local layout.
  engine::SceneObject& Take(const engine::Template& source, engine::SceneObject& owner, engine::Transform* parent);
  // Whether one of the pools made the object and does not hold it now.
  bool Owns(const engine::SceneObject& object) const;
  void Release(engine::SceneObject& object);
  void Clear() { pools.clear(); }

 private:
  struct Entry {
    std::string templateName;
    std::unique_ptr<engine::SceneObjectPool> pool;
  };
  const Entry* EntryOf(const engine::SceneObject& object) const;

  std::vector<Entry> pools;
};

}  // namespace presswork
