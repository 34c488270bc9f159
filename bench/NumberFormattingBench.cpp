// Cost of the amount abbreviation that every price and balance label runs, and its heap
// allocations per call (only the returned text, which fits the small-string buffer).

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "AllocationCounter.h"
#include "src/framework/NumberFormatting.h"

namespace {

// Amounts as labels show them: below a thousand, and from a thousand up across the suffixes.
std::array<double, 64> SampleAmounts() {
  std::array<double, 64> amounts{};
  for (std::size_t i = 0; i < amounts.size(); ++i)
    amounts[i] = i % 8 == 0 ? 12.345 * static_cast<double>(i) : 1.2345 * std::pow(10.0, 3.0 + static_cast<double>(i) * 0.55);
  return amounts;
}

template <class T, class Format>
void RunAbbreviation(benchmark::State& state, Format format) {
  const auto amounts = SampleAmounts();
  std::size_t i = 0;
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(format(static_cast<T>(amounts[i])));
    i = (i + 1) % amounts.size();
  }
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
}

void BM_AbbrivateNumDouble(benchmark::State& state) {
  RunAbbreviation<double>(state, [](double x) { return presswork::DoubleExtentions::AbbrivateNum(x); });
}
BENCHMARK(BM_AbbrivateNumDouble);

void BM_AbbrivateNumFloat(benchmark::State& state) {
  RunAbbreviation<float>(state, [](float x) { return presswork::FloatExtentions::AbbrivateNum(x); });
}
BENCHMARK(BM_AbbrivateNumFloat);

}  // namespace
