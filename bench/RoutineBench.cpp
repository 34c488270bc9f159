// Routine resume cost and heap allocations per steady-state frame. Each benchmark drives a whole
// engine frame; "ns_per_resume" divides the frame by the routines it resumed (so it includes the
// frame's own small fixed cost), "allocs" counts heap allocations per frame.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/routine/Routine.h"

namespace {

using engine::Routine;
using engine::Task;

Routine OnNextFrame() {
  for (;;) co_await engine::NextFrame();
}

Routine OnWaitForSeconds(float seconds) {
  for (;;) co_await engine::WaitForSeconds(seconds);
}

Routine OnWaitUntil(const bool& flag) {
  for (;;) co_await engine::WaitUntil([&flag] { return flag; });
}

Routine OneFrame() { co_await engine::NextFrame(); }

// A fresh nested frame each frame: exercises the frame pool.
Routine OnNestedRoutine() {
  for (;;) co_await OneFrame();
}

Task<int> NextFrameValue(int v) {
  co_await engine::NextFrame();
  co_return v + 1;
}

Routine OnTask() {
  int v = 0;
  for (;;) v = co_await NextFrameValue(v);
}

template <class Make>
void RunFrames(benchmark::State& state, Make make) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.Routines().Start(make());
  for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);  // settle list capacities

  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  const uint64_t allocs = bench::AllocationCount() - allocsBefore;  // before the counters allocate
  const double frames = static_cast<double>(state.iterations());
  state.counters["ns_per_resume"] = benchmark::Counter(
      frames * count, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(allocs) / frames;
}

void BM_RoutinesOnNextFrame(benchmark::State& state) { RunFrames(state, OnNextFrame); }
BENCHMARK(BM_RoutinesOnNextFrame)->Arg(1000)->Arg(10000);

// 0.01 s of game time is over every 1/60 s frame: each routine resumes every frame.
void BM_RoutinesOnWaitForSeconds(benchmark::State& state) {
  RunFrames(state, [] { return OnWaitForSeconds(0.01f); });
}
BENCHMARK(BM_RoutinesOnWaitForSeconds)->Arg(1000)->Arg(10000);

void BM_RoutinesOnWaitUntil(benchmark::State& state) {
  static const bool kTrue = true;
  RunFrames(state, [] { return OnWaitUntil(kTrue); });
}
BENCHMARK(BM_RoutinesOnWaitUntil)->Arg(1000);

// Waits that are not over yet: the per-frame cost of checking one ("ns_per_resume" is per check).
void BM_RoutinesWaitingLong(benchmark::State& state) {
  RunFrames(state, [] { return OnWaitForSeconds(1e6f); });
}
BENCHMARK(BM_RoutinesWaitingLong)->Arg(1000);

// Each resume ends a nested routine, resumes its parent and starts a new nested one.
void BM_RoutinesOnNestedRoutine(benchmark::State& state) { RunFrames(state, OnNestedRoutine); }
BENCHMARK(BM_RoutinesOnNestedRoutine)->Arg(1000);

void BM_RoutinesOnTask(benchmark::State& state) { RunFrames(state, OnTask); }
BENCHMARK(BM_RoutinesOnTask)->Arg(1000);

Routine Instant() { co_return; }

// Creating, starting and ending a routine: the cost of a start, frame allocation included.
void BM_StartRoutine(benchmark::State& state) {
  engine::Engine engine;
  engine.Routines().Start(Instant());
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Routines().Start(Instant());
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartRoutine);

}  // namespace
