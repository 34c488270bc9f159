/*
 * Stores the host's key query in the running engine's local storage, so it belongs to that engine
 * and not to the process.
 */
#include "src/sdk/KeyboardState.h"

#include "engine/core/Engine.h"

namespace presswork {
namespace {
struct InstalledQuery {
  KeyboardState::KeyDownQuery query;
};
}  // namespace

void KeyboardState::Install(KeyDownQuery query) {
  if (engine::Engine::Exists()) engine::Engine::Get().Local<InstalledQuery>().query = std::move(query);
}

bool KeyboardState::GetKeyDown(DebugKey key) {
  if (!engine::Engine::Exists()) return false;
  // No engine, no slot or an empty query all answer false.
  const InstalledQuery* slot = engine::Engine::Get().FindLocal<InstalledQuery>();
  return slot && slot->query && slot->query(key);
}

}  // namespace presswork
