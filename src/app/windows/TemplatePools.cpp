/*
 * Hands out pooled objects and takes them back, matching object to pool by template name alone. An
 * object must therefore keep its name while it is out, or Release ignores it.
 */
#include "src/app/windows/TemplatePools.h"

#include <algorithm>

namespace presswork {

// The owner counts only when a pool is made; later calls reuse that pool whatever owner they pass.
engine::SceneObject& TemplatePools::Take(const engine::Template& source, engine::SceneObject& owner,
                                         engine::Transform* parent) {
  Entry* entry = nullptr;
  for (Entry& p : pools)
    if (p.templateName == source.name && p.pool->Root()) entry = &p;
  if (!entry) {
    // A pool whose root went with its scene is made again.
    std::erase_if(pools, [&](const Entry& p) { return p.templateName == source.name; });
    pools.push_back({source.name, std::make_unique<engine::SceneObjectPool>(source, &owner)});
    // Taken after push_back, which may move the entries.
    entry = &pools.back();
  }
  return entry->pool->Get(parent, false);
}

const TemplatePools::Entry* TemplatePools::EntryOf(const engine::SceneObject& object) const {
  for (const Entry& p : pools) {
    // An object under the pool's root is already held, so releasing it twice does nothing.
    if (!p.pool->Root() || object.GetTransform().Parent() == &p.pool->Root()->GetTransform()) continue;
    if (object.Name() == p.templateName) return &p;
  }
  return nullptr;
}

bool TemplatePools::Owns(const engine::SceneObject& object) const { return EntryOf(object) != nullptr; }

void TemplatePools::Release(engine::SceneObject& object) {
  if (const Entry* p = EntryOf(object)) p->pool->Release(object);
}

}  // namespace presswork
