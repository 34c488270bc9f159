// The cost of one analytics record on the main thread: made into its JSON line and buffered for
// the analytics file, which writes once a second (here: once per thousand records).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "src/sdk/analytics/AnalyticsFile.h"
#include "src/sdk/analytics/JsonLinesAnalytics.h"

namespace {

void BM_AnalyticsRecordToFile(benchmark::State& state) {
  engine::Engine engine;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "presswork-analytics-bench";
  std::filesystem::create_directories(folder);
  {
    presswork::JsonLinesAnalytics sink("bench", [] { return 1767225600.5; });
    presswork::AnalyticsFile file((folder / "analytics.jsonl").string());
    sink.AddOutput(&file);
    const presswork::AnalyticsParam params[] = {{"source", "speed_offer"},  {"session_count", "12"},
                                                {"ad_network", "AppLovin"}, {"mediation", "max"},
                                                {"revenue", 0.0125}};
    int64_t n = 0;
    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) {
      sink.Event("rw_shown", params);
      if (++n % 1000 == 0) file.Flush();
    }
    state.counters["allocs"] =
        static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsRecordToFile);

}  // namespace
