#include "src/sdk/attribution/InstallAttribution.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/storage/Prefs.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {
namespace {

// A random version-4 identifier: the install has no device id to borrow on a desktop or a page.
std::string NewInstallId() {
  std::random_device device;
  std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const uint64_t high = (random() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  const uint64_t low = (random() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace

void InstallAttribution::Start() {
  installId_ = engine::Prefs::GetString(InstallIdPrefKey);
  installTime_ = std::atof(engine::Prefs::GetString(InstallTimePrefKey).c_str());
  firstLaunch_ = installId_.empty();
  if (!firstLaunch_) return;
  installId_ = NewInstallId();
  installTime_ = std::floor(engine::Engine::Get().GetPlatform().UtcNow());
  engine::Prefs::SetString(InstallIdPrefKey, installId_);
  // As text: a float preference would round Unix seconds to minutes.
  engine::Prefs::SetString(InstallTimePrefKey, std::to_string(static_cast<long long>(installTime_)));
  // Stored at once, so that the install keeps its id even if this first run never pauses.
  if (!engine::Prefs::Save()) ZephelLogger::Warning("The install id could not be stored; the next start makes another");
}

std::string InstallAttribution::ConversionData() const {
  return nlohmann::json{{"af_status", "Organic"},
                        {"af_message", "organic install"},
                        {"install_time", static_cast<long long>(installTime_)},
                        {"is_first_launch", firstLaunch_}}
      .dump();
}

}  // namespace presswork
