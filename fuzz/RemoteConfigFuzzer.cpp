// Feeds arbitrary bytes to the remote configuration reader, then asks markers of every type for
// every declared key. A parse either succeeds without an error or fails with one and holds no
// values; a marker ends with either its default or a value of its own type within its key's
// range. Nothing may crash, hang or trip a sanitizer.
//
//   remote_config_fuzzer -dict=fuzz/remote.dict -max_total_time=600 <work dir> fuzz/remote-corpus

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/sdk/RemoteConfigMarker.h"
#include "src/sdk/RemoteConfigSource.h"
#include "src/sdk/RemoteConfigs.h"
#include "src/sdk/RemoteValueLimits.h"

namespace {

using namespace presswork;

[[noreturn]] void Fault(const char* what, std::string_view key) {
  std::fprintf(stderr, "%s (key %.*s)\n", what, static_cast<int>(key.size()), key.data());
  std::abort();
}

// Keys the game declares, a key of no range, and keys the dictionary makes likely.
constexpr const char* kKeys[] = {
    RemoteConfigs::InterFrequency,           RemoteConfigs::FirstInterDelay,
    RemoteConfigs::IsInterFrequencyBased,    RemoteConfigs::LevelBasedInterFirstLevel,
    RemoteConfigs::LevelBasedInterFrequency, RemoteConfigs::ShowAds,
    RemoteConfigs::PRINT_VALUE_MULTIPLIER,   RemoteConfigs::ECONOMY_TYPE,
    RemoteConfigs::META_SYSTEM_INDEX,        "a",
    "",
};

void CheckInRange(const RemoteConfigMarker& m, double value) {
  if (!std::isfinite(value)) Fault("a marker took a value that is not finite", m.Key());
  if (const RemoteValueLimits* limits = RemoteValueLimitsOf(m.Key()))
    if (value < limits->least || value > limits->most) Fault("a marker took a value out of range", m.Key());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The markers' lines would drown the fuzzer's own output.
  engine::Logger::Get().SetSink([](engine::LogType, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto table = std::make_unique<RemoteValueTable>();
  std::string error;
  const bool ok = ParseRemoteConfigJson(text, *table, error);
  if (ok != error.empty()) Fault("success and error disagree", error);
  if (!ok && table->Count() != 0) Fault("a failed parse kept values", error);
  RemoteConfigService::Install(std::move(table));

  for (const char* key : kKeys) {
    const RemoteConfigMarker b(key, true);
    const RemoteConfigMarker l(key, int64_t{1});
    const RemoteConfigMarker d(key, 1.0);
    const RemoteConfigMarker s(key, "x");
    if (!b.HasReceivedValue() && !b.GetBool()) Fault("a bool marker lost its default", key);
    if (l.HasReceivedValue()) CheckInRange(l, static_cast<double>(l.GetLong()));
    else if (l.GetLong() != 1) Fault("a long marker lost its default", key);
    if (d.HasReceivedValue()) CheckInRange(d, d.GetDouble());
    else if (d.GetDouble() != 1.0) Fault("a double marker lost its default", key);
    if (!s.HasReceivedValue() && s.GetString() != "x") Fault("a string marker lost its default", key);
  }
  RemoteConfigService::Install(nullptr);
  return 0;
}
