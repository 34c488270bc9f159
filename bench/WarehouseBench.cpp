// The warehouse at full stretch: eight workers carrying full loads between the stack and two
// large sites while the band releases units at its fastest. Logic cost per frame and heap
// allocations per steady-state frame (units come from their pool; a trip is a state machine).
// What allocations remain are the whole game's: the save written every 15 seconds, as with
// the warehouse standing idle.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "src/app/states/GameStateSystem.h"
#include "src/automation/TestCommands.h"
#include "src/economy/CurrencySystem.h"
#include "src/game/GameData.h"
#include "src/game/StartupScene.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace {

using namespace presswork;

constexpr double kFrame = 1.0 / 60;

void StartEngine(engine::Engine& engine, const std::string& folder) {
  engine.GetPlatform().SetPersistentDataPath(folder);
  engine.Scenes().SetBuildList(GameBuildList(*LoadGameData(DefaultDataRoot()).data));
  engine.Scenes().LoadScene(0);
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
}

void BM_WarehouseFrame(benchmark::State& state) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("presswork-bench-warehouse-" + std::to_string(::getpid()))).string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    // The save: the building producing, the two largest sites under construction.
    engine::Engine engine;
    StartEngine(engine, folder);
    for (const auto& [key, value] : {std::pair{"Construction_WareHouse_ConstructionState", "4"},
                                     std::pair{"Construction_6_ConstructionState", "2"},
                                     std::pair{"Construction_7_ConstructionState", "2"}})
      automation::SetSaveValue(key, value, "int32");
    engine.NotifyPause(true);
    engine.Quit();
  }
  {
    engine::Engine engine;
    StartEngine(engine, folder);
    if (auto* states = Vantor::GetSystem<GameStateSystem>()) states->StartGame();
    auto* menu = Vantor::GetSystem<MenuUpgradeSystem>();
    Vantor::GetSystem<CurrencySystem>()->SetBalance(CurrencyType::Gold, 1e9);
    for (MenuUpgradeType type : {MenuUpgradeType::SmartBoxes, MenuUpgradeType::ExtraWorker, MenuUpgradeType::JackedWorkers,
                                 MenuUpgradeType::BuildTutorial, MenuUpgradeType::NewShoes})
      while (!menu->IsAtMaximum(type) && menu->BuyUpgrade(type)) {
      }
    // Five minutes of play: the workers are out and the unit pool has grown to what the stack,
    // the band and the loads hold together.
    for (int i = 0; i < 5 * 60 * 60; ++i) engine.Frame(kFrame);

    const uint64_t allocsBefore = bench::AllocationCount();
    for (auto _ : state) engine.Frame(kFrame);
    const uint64_t allocs = bench::AllocationCount() - allocsBefore;
    state.counters["allocs"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    engine.Quit();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WarehouseFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
