#pragma once
// The recording sink of the clients: each event, user property and consent becomes one JSON line
// (AnalyticsLine.h), made once and handed to every output (the analytics file, the upload queue,
// the driver's standard output). User properties are recorded as the event "user_property" with
// the parameters "name" and "value"; consent as the event "consent" with "ad_storage" and
// "analytics_storage", each "granted" or "denied".
//
// Every record gets an id, the run's id and the record's number in the run ("<run>-<n>"), so a
// receiver can tell a record sent again (after a lost answer or a restart) from a new one.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "src/sdk/analytics/Analytics.h"

namespace presswork {

// Where the recorded lines go.
class IAnalyticsLineOutput {
 public:
  virtual ~IAnalyticsLineOutput() = default;
  // One record, without its newline. Called on the main thread as the record is made.
  virtual void Write(std::string_view line) = 0;
  virtual void Tick(double /*realSeconds*/) {}
  virtual void Flush() {}
};

// Each line handed straight to a function (the driver prints them as they come).
class AnalyticsLineCallback final : public IAnalyticsLineOutput {
 public:
  explicit AnalyticsLineCallback(std::function<void(std::string_view)> fn) : fn_(std::move(fn)) {}
  void Write(std::string_view line) override { fn_(line); }

 private:
  std::function<void(std::string_view)> fn_;
};

class JsonLinesAnalytics final : public IAnalytics {
 public:
  // The time of a record, in Unix seconds.
  using Clock = std::function<double()>;

  // A fresh random run id and the running engine's wall clock (the platform's, so a moved test
  // clock moves the records too).
  JsonLinesAnalytics();
  JsonLinesAnalytics(std::string runId, Clock clock);

  // Outputs are not owned and must outlive their use.
  void AddOutput(IAnalyticsLineOutput* output) { outputs_.push_back(output); }
  const std::string& RunId() const { return runId_; }

  void Event(std::string_view name, AnalyticsParams params) override;
  void UserProperty(std::string_view name, std::string_view value) override;
  void Consent(bool adStorageGranted, bool analyticsStorageGranted) override;
  void Tick(double realSeconds) override;
  void Flush() override;

 private:
  void Record(std::string_view event, AnalyticsParams params);

  std::string runId_;
  Clock clock_;
  uint64_t recorded_ = 0;
  std::string id_;    // reused from record to record
  std::string line_;
  std::vector<IAnalyticsLineOutput*> outputs_;
};

// 16 hex digits from the system's random source: an id no earlier run has used.
std::string NewAnalyticsRunId();

}  // namespace presswork
