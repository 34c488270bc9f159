#include "src/sdk/core/ZephelLocalDataManager.h"

#include <limits>
#include <string>

#include "engine/storage/Prefs.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {

void ZephelLocalDataManager::SetSessionCount() {
  int stored = engine::Prefs::GetInt(SessionCountPrefKey, 0);
  // A stored value a count cannot have (edited by hand, or a foreign file) starts the count over
  // rather than reporting a negative session; the top stays where it is instead of wrapping.
  if (stored < 0) {
    ZephelLogger::Warning("Stored session count " + std::to_string(stored) + " is not a count; counting from 0");
    stored = 0;
  }
  _sessionCount = stored == std::numeric_limits<int>::max() ? stored : stored + 1;
  engine::Prefs::SetInt(SessionCountPrefKey, _sessionCount);
  // Stored at once: a run that ends without a pause (a crash, a killed tab) still counted.
  if (!engine::Prefs::Save()) ZephelLogger::Warning("The session count could not be stored; it is kept for this run");
  Analytics::SetSessionCount(_sessionCount);
}

}  // namespace presswork
