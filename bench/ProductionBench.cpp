// The production line at full stretch: every band working at capacity, every press machine and
// all 75 print machines open and printing, the pallets full. Logic cost per frame and heap
// allocations per steady-state frame (the periodic save's frames apart).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "tests/game/ConsentedGame.h"
#include "AllocationCounter.h"
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "src/game/GameData.h"
#include "src/game/StartupScene.h"
#include "src/app/states/GameStateSystem.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/systems/Vantor.h"
#include "src/production/BandSystem.h"
#include "src/production/MachinesManager.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/bands/BandManager.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/automation/FullFactory.h"

namespace {

using namespace presswork;

constexpr double kFrame = 1.0 / 60;

void BM_FullFactoryFrame(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / ("presswork-bench-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    engine::Engine engine;
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine.Scenes().SetBuildList(test::ConsentedGameBuildList(*LoadGameData(DefaultDataRoot()).data));
    engine.Scenes().LoadScene(0);
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    // Playing, so the heads-up display and its panels run too.
    if (auto* states = Vantor::GetSystem<GameStateSystem>()) states->StartGame();
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    automation::OpenFullFactory();
    // Ten minutes of play: bands fill, pallets fill and cycle, and the sheet and pallet pools
    // have grown to what the full line keeps in flight (after two minutes they still grow).
    for (int i = 0; i < 600 * 60; ++i) engine.Frame(kFrame);

    // The periodic save (every few seconds) encodes, checks and writes the whole save, which
    // allocates; its frames are counted apart from the steady ones.
    const SaveSystem* saves = Vantor::GetSystem<SaveSystem>();
    uint64_t steadyAllocs = 0, saveAllocs = 0, saveFrames = 0;
    // Under callgrind --collect-atstart=no only the measured frames are counted.
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
      const uint64_t before = bench::AllocationCount();
      const long long writes = saves ? saves->WriteStatus().attempts : 0;
      engine.Frame(kFrame);
      const uint64_t made = bench::AllocationCount() - before;
      if (saves && saves->WriteStatus().attempts != writes) {
        saveAllocs += made;
        ++saveFrames;
      } else {
        steadyAllocs += made;
      }
    }
    CALLGRIND_TOGGLE_COLLECT;
    const double steadyFrames = static_cast<double>(state.iterations() - saveFrames);
    state.counters["allocs"] = steadyFrames > 0 ? static_cast<double>(steadyAllocs) / steadyFrames : 0.0;
    state.counters["saves"] = static_cast<double>(saveFrames);
    state.counters["allocs_per_save"] = saveFrames ? static_cast<double>(saveAllocs) / static_cast<double>(saveFrames) : 0.0;
    engine.Quit();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
// A fixed count of frames for instruction counts:
//   valgrind --tool=callgrind --collect-atstart=no engine_bench --benchmark_filter=FullFactoryFrame/iterations
BENCHMARK(BM_FullFactoryFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
