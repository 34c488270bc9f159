/*
 * Requests queue up with the frame on which they fall due, and Update instantiates the due ones
 * and passes each new root object to its completion. Cancelling and asking whether a load is
 * pending search that same queue by id, so a handle stops matching once its load is taken out or
 * dropped.
 */
#include "src/meta/AssetCatalog.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace presswork {

void AssetCatalog::Register(std::string key, engine::Template tmpl) { templates_[std::move(key)] = std::move(tmpl); }

AssetLoadHandle AssetCatalog::InstantiateAsync(const AssetReference& entry, Completion done) {
  const bool known = templates_.count(entry.key) != 0;
  if (!known) engine::Log::Error("AssetCatalog: no catalog entry \"" + entry.key + "\"; the load never completes");
  // Whether the key is known is settled here: registering it later does not revive the request.
  // With a delay of 1, a request on frame 10 is due on frame 11.
  const uint32_t id = nextId_++;
  pending_.push_back({id, entry.key, engine::Time::FrameCount() + static_cast<uint64_t>(delayFrames_), known,
                      std::move(done)});
  return {id};
}

bool AssetCatalog::IsPending(AssetLoadHandle handle) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == handle.id; });
}

void AssetCatalog::Cancel(AssetLoadHandle handle) {
  std::erase_if(pending_, [&](const Pending& p) { return p.id == handle.id; });
}

void AssetCatalog::ReleaseInstance(engine::SceneObject& instance) {
  if (!instance.IsDestroying()) engine::Destroy(instance);
}

void AssetCatalog::Update() {
  // The delay is at least 1, so a load requested inside a completion falls due after this frame
  // and the loop ends.
  const uint64_t frame = engine::Time::FrameCount();
  // A completion may request or cancel loads, so each ready load is taken out before it runs
  // and the list is searched afresh.
  for (;;) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Pending& p) { return p.known && p.readyFrame <= frame; });
    if (it == pending_.end()) return;
    Pending ready = std::move(*it);
    pending_.erase(it);
    auto tmpl = templates_.find(ready.key);
    if (tmpl == templates_.end()) continue;  // unregistered meanwhile
    engine::SceneObject& instance = engine::Instantiate(tmpl->second, nullptr);
    if (ready.done) ready.done(instance);
  }
}

}  // namespace presswork
