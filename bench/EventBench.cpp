// Event dispatch cost per handler, and that a send allocates nothing.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "src/framework/events/EventManager.h"

namespace {

struct TickEvent : presswork::CustomEventOf<TickEvent> {
  double amount = 0;
  static TickEvent Create(double amount) {
    TickEvent e;
    e.amount = amount;
    return e;
  }
};

struct Receiver {
  double total = 0;
  void OnTick(TickEvent& e) { total += e.amount; }
};

void BM_SendToHandlers(benchmark::State& state) {
  engine::Engine engine;
  std::vector<Receiver> receivers(static_cast<size_t>(state.range(0)));
  // Handlers are bound to the address of each element, so the vector gets its full size up front;
  // growing it after this loop would leave the registered pointers dangling.
  for (auto& r : receivers) presswork::EventManager::RegisterHandler(&r, &Receiver::OnTick);
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) TickEvent::Create(1.0).Send();
  // Read before the counters below are filled in, since inserting them can allocate and would be
  // charged to the sends.
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;
  // Inverted rate: elapsed time over sends times handlers, so a 480 ns send to 48 handlers shows
  // as 10 ns.
  state.counters["ns_per_handler"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
  benchmark::DoNotOptimize(receivers.front().total);
}
BENCHMARK(BM_SendToHandlers)->Arg(1)->Arg(12)->Arg(48);

}  // namespace
