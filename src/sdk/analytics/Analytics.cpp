/*
 * Keeps the current sink and session number in engine-local storage, which the static Analytics
 * functions read and write.
 */
#include "src/sdk/analytics/Analytics.h"

#include "engine/core/Engine.h"

namespace presswork {
namespace {
struct AnalyticsSlot {
  NullAnalytics null;
  IAnalytics* sink = nullptr;
  int sessionCount = 0;
};
AnalyticsSlot& Slot() { return engine::Engine::Get().Local<AnalyticsSlot>(); }
}  // namespace

IAnalytics& Analytics::Sink() {
  AnalyticsSlot& s = Slot();
  // The fallback lives in the same slot, so the returned reference is never null.
  return s.sink ? *s.sink : s.null;
}

void Analytics::SetSink(IAnalytics* sink) { Slot().sink = sink; }

int Analytics::SessionCount() { return Slot().sessionCount; }

void Analytics::SetSessionCount(int count) { Slot().sessionCount = count; }

}  // namespace presswork
