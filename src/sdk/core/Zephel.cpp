/*
 * Keeps one surviving SDK component per running engine and sends analytics events. Awake claims
 * the engine's slot or marks the object as a duplicate, Start launches the routine that awaits the
 * core's initialisation, and OnDestroy frees the slot and de-initialises the packages. The static
 * Event overloads need no instance: each builds a parameter list and hands it to Log.
 */
#include "src/sdk/core/Zephel.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "src/sdk/RemoteConfigSource.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/core/EventParams.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {
namespace {

struct ZephelInstance {
  Zephel* instance = nullptr;
};

ZephelInstance& Slot() { return engine::Engine::Get().Local<ZephelInstance>(); }

void Log(std::string_view header, std::vector<AnalyticsParam>& params) {
  ZephelLogger::Inform(header);
  Analytics::Sink().Event(header, AnalyticsParams(params.data(), params.size()));
}

}  // namespace

void Zephel::Awake() {
  ZephelInstance& slot = Slot();
  if (slot.instance && slot.instance != this) {
    // The flag keeps a duplicate's Start from launching the initialisation, and its OnDestroy from
    // de-initialising packages the surviving instance still uses.
    duplicate_ = true;
    engine::Destroy(GetSceneObject());
    return;
  }
  slot.instance = this;
  engine::Engine::Get().Scenes().DontDestroyOnLoad(GetSceneObject());
}

void Zephel::Start() {
  if (duplicate_) return;
  StartRoutine(Run());
}

engine::Routine Zephel::Run() {
  ZephelLogger::Core("Vantor Zephel SDK Initialization Started!");
  co_await ZephelCore::Initialize(_dataContainer);
  ZephelLogger::Core("Vantor Zephel SDK Initialization Completed!");
}

void Zephel::OnDestroy() {
  if (duplicate_) return;
  ZephelInstance& slot = Slot();
  if (slot.instance == this) slot.instance = nullptr;
  ZephelCore::DeInitialize();
}

Zephel* Zephel::Instance() { return Slot().instance; }

bool Zephel::TryGetConfigValue(RemoteConfigMarker& marker) { return RemoteConfigService::TryGetConfigValue(marker); }

void Zephel::Event(std::string_view header) {
  // Log takes its list by non-const reference, so an event without parameters still needs a named,
  // empty vector.
  std::vector<AnalyticsParam> none;
  Log(header, none);
}

void Zephel::Event(std::string_view header, float level) {
  std::vector<AnalyticsParam> params{AnalyticsParam("level_index", static_cast<double>(level))};
  Log(header, params);
}

void Zephel::Event(std::string_view header, float level, const EventParams& eventParams) {
  std::vector<AnalyticsParam> params{AnalyticsParam("level_index", static_cast<double>(level))};
  // Only the level stays a number. The other values were turned into text when they were added, so
  // a 5 given to EventParams is sent as "5".
  for (const auto& [name, value] : eventParams.Parameters()) params.emplace_back(name, std::string_view(value));
  Log(header, params);
}

void Zephel::Event(std::string_view header, std::initializer_list<std::pair<std::string_view, std::string_view>> pairs) {
  std::vector<AnalyticsParam> params;
  for (const auto& [name, value] : pairs) params.emplace_back(name, value);
  Log(header, params);
}

}  // namespace presswork
