#pragma once
// Where the game's analytics events go. The publishing SDK installs the real sink; until then
// events go to a sink that drops them. One current sink per engine run.
//
// Parameters are name/value pairs: numbers travel as doubles, everything else as text. Events are
// rare (a purchase, an unlock, an advert), so a parameter may own its text.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace presswork {

struct AnalyticsParam {
  AnalyticsParam(std::string_view paramName, std::string_view value)
      : name(paramName), text(value) {}
  AnalyticsParam(std::string_view paramName, const char* value) : name(paramName), text(value) {}
  AnalyticsParam(std::string_view paramName, double value)
      : name(paramName), number(value), isNumber(true) {}

  std::string name;
  std::string text;
  double number = 0.0;
  bool isNumber = false;
};

using AnalyticsParams = std::span<const AnalyticsParam>;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // An event by name with its parameters in order (none for most game events).
  virtual void Event(std::string_view name, AnalyticsParams params) = 0;
  // A user property of the analytics service (attribution status, media source, ...).
  virtual void UserProperty(std::string_view /*name*/, std::string_view /*value*/) {}
  // The consent flags given to the analytics service.
  virtual void Consent(bool /*adStorageGranted*/, bool /*analyticsStorageGranted*/) {}
  // Once a frame, with the real seconds since the run started: a sink that buffers writes out
  // about once a second from here, never per event.
  virtual void Tick(double /*realSeconds*/) {}
  // Writes out everything buffered: the application pauses or quits.
  virtual void Flush() {}
};

class NullAnalytics final : public IAnalytics {
 public:
  void Event(std::string_view, AnalyticsParams) override {}
};

// Keeps every event, for tests and the automation driver.
class RecordingAnalytics final : public IAnalytics {
 public:
  struct Record {
    std::string name;
    std::vector<AnalyticsParam> params;
  };
  void Event(std::string_view name, AnalyticsParams params) override {
    events.emplace_back(name);
    records.push_back({std::string(name), {params.begin(), params.end()}});
  }
  void UserProperty(std::string_view name, std::string_view value) override {
    userProperties.emplace_back(std::string(name), std::string(value));
  }
  void Consent(bool adStorageGranted, bool analyticsStorageGranted) override {
    consents.emplace_back(adStorageGranted, analyticsStorageGranted);
  }
  std::vector<std::string> events;  // names only, in order
  std::vector<Record> records;      // names with their parameters
  std::vector<std::pair<std::string, std::string>> userProperties;  // name, value, in order
  std::vector<std::pair<bool, bool>> consents;                      // ad storage, analytics storage
};

struct Analytics {
  // The current sink; the null one while none is installed.
  static IAnalytics& Sink();
  // Installs `sink` (not owned; it must outlive its use), or the null one for nullptr.
  static void SetSink(IAnalytics* sink);
  static void Event(std::string_view name) { Sink().Event(name, {}); }
  static void Event(std::string_view name, std::initializer_list<AnalyticsParam> params) {
    Sink().Event(name, AnalyticsParams(params.begin(), params.size()));
  }
  // The SDK's session number of this run ("session_count"), 0 until the SDK has counted it.
  static int SessionCount();
  static void SetSessionCount(int count);
};

}  // namespace presswork
