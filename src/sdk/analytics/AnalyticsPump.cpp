/*
 * Passes the engine's unscaled time and its pause and quit events to the sink, which is looked up
 * on each call.
 */
#include "src/sdk/analytics/AnalyticsPump.h"

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/sdk/analytics/Analytics.h"

namespace presswork {

AnalyticsPump& AnalyticsPump::Install() {
  // Reusing a pump already present keeps repeat calls from adding a second one, which would tick
  // the sink twice a frame.
  if (AnalyticsPump* pump = engine::FindObjectOfType<AnalyticsPump>(true)) return *pump;
  return engine::SceneObject::CreateIn(engine::Engine::Get().Scenes().PersistentScene(), "AnalyticsPump")
      .AddComponent<AnalyticsPump>();
}

void AnalyticsPump::Update() { Analytics::Sink().Tick(engine::Time::UnscaledTime()); }

void AnalyticsPump::OnApplicationPause(bool paused) {
  if (paused) Analytics::Sink().Flush();
}

void AnalyticsPump::OnApplicationQuit() { Analytics::Sink().Flush(); }

}  // namespace presswork
