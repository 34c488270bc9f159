#include "engine/platform/Platform.h"

#include <chrono>
#include <ctime>

namespace engine {

double Platform::SystemUtcSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Platform::LocalZoneOffsetSeconds() const {
  const std::time_t now = static_cast<std::time_t>(UtcNow());
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  // Both broken-down times read back as if local; their difference is the zone offset.
  utc.tm_isdst = local.tm_isdst;
  return std::difftime(std::mktime(&local), std::mktime(&utc));
}

}  // namespace engine
