// Ray casts against a few hundred boxes, as the game's clicks and print machines make them,
// and heap allocations per cast (which must be zero).

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

namespace {

// A grid of boxes, every third one on the sheet layer (7), each turned a little, with a parent
// for some so the world pose walks a chain.
void Populate(int count) {
  engine::SceneObject& parent = engine::SceneObject::Create("band");
  parent.GetTransform().SetLocalScale({1, 1, 1.5f});
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& o = engine::SceneObject::Create("box", i % 2 ? &parent.GetTransform() : nullptr);
    o.GetTransform().SetLocalPosition({static_cast<float>(i % 20) * 1.5f, 0, static_cast<float>(i / 20) * 1.5f});
    o.GetTransform().SetLocalEulerAngles({0, static_cast<float>(i * 7 % 90), 0});
    o.SetLayer(i % 3 == 0 ? 7 : 0);
    o.AddComponent<engine::BoxCollider>(engine::Vector3::Zero(), engine::Vector3{1, 0.1f, 1});
  }
}

std::vector<engine::Ray> DownwardRays() {
  std::vector<engine::Ray> rays;
  for (int i = 0; i < 64; ++i)
    rays.emplace_back(engine::Vector3{static_cast<float>(i % 16) * 1.9f, 1, static_cast<float>(i / 16) * 3.1f},
                      engine::Vector3{0, -1, 0.05f});
  return rays;
}

void BM_Raycast(benchmark::State& state) {
  engine::Engine engine;
  Populate(static_cast<int>(state.range(0)));
  const uint32_t mask = state.range(1) ? 128u : engine::Physics::kAllLayers;
  const std::vector<engine::Ray> rays = DownwardRays();
  size_t next = 0, hits = 0;
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) {
    engine::RaycastHit hit;
    hits += engine::Physics::Raycast(rays[next++ % rays.size()], hit, 3.0f, mask);
    benchmark::DoNotOptimize(hit);
  }
  const double casts = static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(bench::AllocationCount() - allocsBefore) / casts;
  state.counters["hit_rate"] = static_cast<double>(hits) / casts;
}
BENCHMARK(BM_Raycast)->ArgNames({"colliders", "sheet_mask"})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMicrosecond);

void BM_RaycastAll(benchmark::State& state) {
  engine::Engine engine;
  Populate(static_cast<int>(state.range(0)));
  const std::vector<engine::Ray> rays = DownwardRays();
  std::vector<engine::RaycastHit> hits;
  hits.reserve(16);
  size_t next = 0;
  const uint64_t allocsBefore = bench::AllocationCount();
  for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::RaycastAll(rays[next++ % rays.size()], hits));
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCount() - allocsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll)->ArgNames({"colliders"})->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
