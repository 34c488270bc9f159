/*
 * Stores the battery saver choice in Prefs and derives the target frame rate from it.
 */
#include "src/app/settings/BatterySaver.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"

namespace presswork {

bool BatterySaverOn() { return engine::Prefs::GetInt(kBatterySaverPrefsKey, 0) != 0; }

void SetBatterySaver(bool on) {
  // Must come before CappedFrameRate, which reads the choice back from Prefs.
  engine::Prefs::SetInt(kBatterySaverPrefsKey, on ? 1 : 0);
  engine::Prefs::Save();
  engine::Application::SetTargetFrameRate(CappedFrameRate(AppSystem::FrameRateFor(engine::Engine::Get().GetPlatform().Device())));
}

int CappedFrameRate(int deviceFrameRate) {
  if (!BatterySaverOn()) return deviceFrameRate;
  // 60 becomes 30 and 20 stays 20; zero or less also becomes 30.
  return deviceFrameRate > 0 ? std::min(deviceFrameRate, kBatterySaverFrameRate) : kBatterySaverFrameRate;
}

}  // namespace presswork
