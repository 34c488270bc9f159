#pragma once
// The SDK's own stored numbers: the play session counter. Each start of the application counts
// one session; the first start is session 1. Analytics report it as "session_count".

#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

class ZephelLocalDataManager : public LocatorObject {
 public:
  static constexpr const char* SessionCountPrefKey = "zephel_session_count";

  // Counts this start: reads the stored counter, adds one, keeps and stores it, and hands it to
  // the analytics.
  void Initialize() { SetSessionCount(); }
  int GetSessionCount() const { return _sessionCount; }

 private:
  void SetSessionCount();
  int _sessionCount = 0;
};

}  // namespace presswork
