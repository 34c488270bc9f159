// Frame cost with many updating components, and heap allocations per steady-state frame.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

// Does one multiply and add per update, so the measured time is mostly the engine's cost of
// reaching each component.
class Spinner final : public engine::Component {
 public:
  void Update() override { angle_ += 90.0f * engine::Time::DeltaTime(); }
  float angle_ = 0;
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::SceneObject::Create("spinner").AddComponent<Spinner>();
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);  // start everything, settle the lists

  // Taken after the warm-up frames, so creating and starting the components stays out of the
  // count.
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;  // read before the counters allocate
  const double frames = static_cast<double>(state.iterations());
  // Elapsed time over frames times components: a 3 ms frame with 3000 components shows as 1 us
  // each.
  state.counters["ns_per_component"] = benchmark::Counter(
      frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs) / frames;
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(3000)->Unit(benchmark::kMicrosecond);

// The baseline for the benchmark above: a frame with no scene objects created, after one uncounted
// frame.
void BM_EmptyFrame(benchmark::State& state) {
  engine::Engine engine;
  engine.Frame(1.0 / 60.0);
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  // The right side of an assignment is evaluated first, so the count is read before the map
  // inserts its "allocs" entry.
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

namespace {
// Pools toggle objects all the time: deactivating and reactivating must not allocate.
void BM_ToggleActiveObject(benchmark::State& state) {
  engine::Engine engine;
  engine::SceneObject& parent = engine::SceneObject::Create("parent");
  // The spinners sit on children, so toggling the parent has to reach components below it, not
  // just its own.
  for (int i = 0; i < 4; ++i) engine::SceneObject::Create("child", &parent.GetTransform()).AddComponent<Spinner>();
  engine.Frame(1.0 / 60.0);
  const uint64_t allocsBefore = bench::AllocationCount();
  // One iteration is an off and on pair with no frame between, so "allocs" is per pair and covers
  // only work done inside the SetActive calls.
  for (auto _ : state) {
    parent.SetActive(false);
    parent.SetActive(true);
  }
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ToggleActiveObject);
}  // namespace
