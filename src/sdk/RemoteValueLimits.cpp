#include "src/sdk/RemoteValueLimits.h"

#include "src/sdk/RemoteConfigs.h"

namespace presswork {

namespace {

struct KeyLimits {
  std::string_view key;
  RemoteValueLimits limits;
};

// Wide enough for any tuning the game could want, narrow enough that no value breaks a reader.
constexpr KeyLimits kLimits[] = {
    {RemoteConfigs::PRINT_VALUE_MULTIPLIER, {1, 1000}},
    {RemoteConfigs::ECONOMY_TYPE, {0, 100}},
    {RemoteConfigs::META_SYSTEM_INDEX, {0, 100}},
    {RemoteConfigs::InterFrequency, {1, 24 * 3600}},
    {RemoteConfigs::FirstInterDelay, {0, 24 * 3600}},
    {RemoteConfigs::LevelBasedInterFrequency, {1, 1000}},
    {RemoteConfigs::LevelBasedInterFirstLevel, {1, 10000}},
    // The local ad service's behaviour.
    {"local_ads_load_seconds", {0, 3600}},
    {"local_ads_fill_rate", {0, 1}},
    {"local_ads_display_fail_rate", {0, 1}},
};

}  // namespace

const RemoteValueLimits* RemoteValueLimitsOf(std::string_view key) {
  for (const KeyLimits& k : kLimits)
    if (k.key == key) return &k.limits;
  return nullptr;
}

}  // namespace presswork
