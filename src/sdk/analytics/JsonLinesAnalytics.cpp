/*
 * Turns events, user properties and consent into text lines and fans each one out. All three go
 * through Record, which numbers the record, builds the line in a shared buffer and writes it to
 * the outputs in the order they were added. Tick and Flush only pass the call on, so buffering is
 * left to each output.
 */
#include "src/sdk/analytics/JsonLinesAnalytics.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "src/sdk/analytics/AnalyticsLine.h"

namespace presswork {

std::string NewAnalyticsRunId() {
  std::random_device random;
  const uint64_t value = (static_cast<uint64_t>(random()) << 32) ^ random();
  char text[17];
  // Zero padding keeps the length fixed: a value of 255 gives 00000000000000ff, and the 17th char
  // holds the terminator.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

JsonLinesAnalytics::JsonLinesAnalytics()
    : JsonLinesAnalytics(NewAnalyticsRunId(), [] {
        if (engine::Engine::Exists()) return engine::Engine::Get().GetPlatform().UtcNow();
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
      }) {}

JsonLinesAnalytics::JsonLinesAnalytics(std::string runId, Clock clock)
    : runId_(std::move(runId)), clock_(std::move(clock)) {}

void JsonLinesAnalytics::Event(std::string_view name, AnalyticsParams params) { Record(name, params); }

void JsonLinesAnalytics::UserProperty(std::string_view name, std::string_view value) {
  const AnalyticsParam params[] = {{"name", name}, {"value", value}};
  Record("user_property", params);
}

void JsonLinesAnalytics::Consent(bool adStorageGranted, bool analyticsStorageGranted) {
  const AnalyticsParam params[] = {{"ad_storage", adStorageGranted ? "granted" : "denied"},
                                   {"analytics_storage", analyticsStorageGranted ? "granted" : "denied"}};
  Record("consent", params);
}

void JsonLinesAnalytics::Record(std::string_view event, AnalyticsParams params) {
  id_ = runId_;
  id_ += '-';
  // Incremented before use, so the first record of run "ab" is "ab-1".
  id_ += std::to_string(++recorded_);
  line_.clear();
  AppendAnalyticsLine(line_, clock_(), id_, event, params, Analytics::SessionCount());
  // Outputs get a view into line_, which the next record overwrites, so one that keeps the line
  // must copy it.
  for (IAnalyticsLineOutput* output : outputs_) output->Write(line_);
}

void JsonLinesAnalytics::Tick(double realSeconds) {
  for (IAnalyticsLineOutput* output : outputs_) output->Tick(realSeconds);
}

void JsonLinesAnalytics::Flush() {
  for (IAnalyticsLineOutput* output : outputs_) output->Flush();
}

}  // namespace presswork
