/*
 * Picks the destination of analytics events from a per-engine slot, which holds both the installed
 * sink and its do-nothing fallback.
 */
#include "src/economy/Analytics.h"

#include "engine/core/Engine.h"

namespace presswork {
namespace {
struct AnalyticsSlot {
  NullAnalytics null;
  IAnalytics* sink = nullptr;
};
AnalyticsSlot& Slot() { return engine::Engine::Get().Local<AnalyticsSlot>(); }
}  // namespace

IAnalytics& Analytics::Sink() {
  AnalyticsSlot& s = Slot();
  return s.sink ? *s.sink : s.null;
}

void Analytics::SetSink(IAnalytics* sink) { Slot().sink = sink; }

}  // namespace presswork
