#pragma once
// Where the game's analytics events go. The publishing SDK installs the real sink; until then
// events go to a sink that drops them. One current sink per engine run.

#include <string>
#include <string_view>
#include <vector>

namespace presswork {

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  // An event by name, without parameters.
  virtual void Event(std::string_view name) = 0;
};

class NullAnalytics final : public IAnalytics {
 public:
  void Event(std::string_view) override {}
};

// Keeps every event name, for tests and the automation driver.
class RecordingAnalytics final : public IAnalytics {
 public:
  void Event(std::string_view name) override { events.emplace_back(name); }
  std::vector<std::string> events;
};

struct Analytics {
  // The current sink; the null one while none is installed.
  static IAnalytics& Sink();
  // Installs `sink` (not owned; it must outlive its use), or the null one for nullptr.
  static void SetSink(IAnalytics* sink);
  static void Event(std::string_view name) { Sink().Event(name); }
};

}  // namespace presswork
