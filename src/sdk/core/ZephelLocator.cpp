/*
 * Keeps the data behind the locator's templates: one LocatorState per engine, with the located
 * objects in a list and the observables in a map. Get tries Find first and calls Register after a
 * miss, so a class gets one entry.
 */
#include "src/sdk/core/ZephelLocator.h"

#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {
namespace {

struct LocatorState {
  // In creation order; a handful of managers, so a walk is as quick as a map.
  std::vector<std::pair<std::string_view, std::unique_ptr<LocatorObject>>> handlers;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, std::any, std::less<>> observables;
};

LocatorState& State() { return engine::Engine::Get().Local<LocatorState>(); }

}  // namespace

LocatorObject* ZephelLocator::Find(std::string_view key) {
  for (auto& [name, object] : State().handlers)
    if (name == key) return object.get();
  return nullptr;
}

// T is constructed before this call, so a manager that requests another one in its constructor is
// listed after it.
LocatorObject& ZephelLocator::Register(std::string_view key, std::unique_ptr<LocatorObject> object) {
  auto& handlers = State().handlers;
  // The key is stored as a view, not a copy, so its text must live as long as the list.
  handlers.emplace_back(key, std::move(object));
  // Refers to the object itself, not to the list entry, so it stays valid when the list grows.
  return *handlers.back().second;
}

std::vector<LocatorObject*> ZephelLocator::Objects() {
  std::vector<LocatorObject*> all;
  for (auto& entry : State().handlers) all.push_back(entry.second.get());
  return all;
}

void ZephelLocator::SetObservable(std::string_view key, std::any observable) {
  auto& observables = State().observables;
  if (observables.find(key) != observables.end()) {
    ZephelLogger::Warning("Another observable with same key already added: " + std::string(key));
    return;
  }
  observables.emplace(std::string(key), std::move(observable));
}

const std::any* ZephelLocator::FindObservable(std::string_view key) {
  auto& observables = State().observables;
  const auto it = observables.find(key);
  if (it == observables.end()) {
    ZephelLogger::Error("Observable not set with key " + std::string(key));
    return nullptr;
  }
  return &it->second;
}

}  // namespace presswork
