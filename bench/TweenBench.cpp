// Tween update cost with the game's live count (1,562), and allocations in steady state.

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr int kLive = 1562;
constexpr int kMoves = 1000;  // the rest are float tweens
constexpr float kDt = 1.0f / 60.0f;

struct Scene {
  std::vector<engine::Transform*> transforms;
  std::vector<float> values;
};

// Move tweens on transforms (the default ease) and float tweens on plain values (texture scrolls,
// pulses and fades), looping forever so the set stays live; staggered durations so loops wrap on
// different frames.
void Populate(engine::TweenManager& tweens, Scene& scene) {
  tweens.SetCapacity(kLive, 100);
  scene.values.assign(kLive - kMoves, 0.0f);
  for (int i = 0; i < kMoves; ++i) {
    engine::Transform& t = engine::SceneObject::Create("mover").GetTransform();
    t.SetPosition({static_cast<float>(i), 0, 0});
    scene.transforms.push_back(&t);
    tweens.Move(t, {static_cast<float>(i), 5, 2}, 0.5f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  const engine::Ease eases[] = {engine::Ease::Linear, engine::Ease::InOutSine, engine::Ease::OutQuad};
  for (size_t i = 0; i < scene.values.size(); ++i) {
    float* p = &scene.values[i];
    const engine::Ease ease = eases[i % 3];
    tweens.To([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.75f + 0.001f * static_cast<float>(i))
        .SetLoops(-1, ease == engine::Ease::Linear ? engine::LoopType::Restart : engine::LoopType::Yoyo)
        .SetEase(ease);
  }
}

void Report(benchmark::State& state, uint64_t allocsBefore, double tweensPerIteration) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["ns_per_tween"] = benchmark::Counter(iterations * tweensPerIteration,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / iterations;
}

// The normal-phase update alone: the budget is 20 ns per tween.
void BM_TweenUpdate(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager& tweens = engine.Tweens();
  Scene scene;
  Populate(tweens, scene);
  for (int i = 0; i < 10; ++i) tweens.Update(engine::TweenUpdatePhase::Normal, kDt, kDt);
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    tweens.Update(engine::TweenUpdatePhase::Normal, kDt, kDt);
    tweens.Update(engine::TweenUpdatePhase::Late, kDt, kDt);  // the empty late pass, as a frame runs it
  }
  benchmark::DoNotOptimize(scene.values.data());
  Report(state, allocsBefore, kLive);
}
BENCHMARK(BM_TweenUpdate)->Unit(benchmark::kMicrosecond);

// The game's convention under churn: every frame 50 objects get a new tween, stopping the old
// one by target. Pooling keeps this allocation-free.
void BM_TweenUpdateWithRestarts(benchmark::State& state) {
  engine::Engine engine;
  engine::TweenManager& tweens = engine.Tweens();
  Scene scene;
  Populate(tweens, scene);
  for (int i = 0; i < 10; ++i) tweens.Update(engine::TweenUpdatePhase::Normal, kDt, kDt);
  size_t next = 0;
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      engine::Transform& t = *scene.transforms[next];
      next = (next + 1) % scene.transforms.size();
      tweens.KillByTarget(t);
      tweens.Move(t, {0, 1, 0}, 0.4f).SetRelative().SetLoops(-1, engine::LoopType::Yoyo).OnComplete([&t] {
        benchmark::DoNotOptimize(&t);
      });
    }
    tweens.Update(engine::TweenUpdatePhase::Normal, kDt, kDt);
  }
  Report(state, allocsBefore, kLive);
}
BENCHMARK(BM_TweenUpdateWithRestarts)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the tweens live (both phases and everything else a frame does).
void BM_TweenFrame(benchmark::State& state) {
  engine::Engine engine;
  Scene scene;
  Populate(engine.Tweens(), scene);
  for (int i = 0; i < 10; ++i) engine.Frame(kDt);
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Frame(kDt);
  Report(state, allocsBefore, kLive);
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
