#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FactoryFixture.h"
#include "engine/core/SceneManager.h"
#include "src/app/levels/LevelSystem.h"
#include "src/app/scenes/SceneSystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/events/EventManager.h"
#include "src/production/pallets/Palette.h"
#include "src/production/sheets/GamePlayPoolSystem.h"
#include "src/production/sheets/SheetKinds.h"
#include "src/sdk/LevelEvents.h"

namespace presswork {
namespace {

// What was still out of the pools when the level said it had unloaded: sheets, then pallets.
struct OutAtUnload {
  static std::vector<size_t> counts;
  static void Record(LevelUnloadedEvent&) {
    GamePlayPoolSystem* pools = Vantor::FindSystem<GamePlayPoolSystem>();
    auto* sheets = pools ? pools->GetPoolManager<MoneyPaperPoolController>() : nullptr;
    auto* pallets = pools ? pools->GetPoolManager<PalettePoolController>() : nullptr;
    counts.push_back(sheets ? sheets->SpawnedObjects().size() : 999);
    counts.push_back(pallets ? pallets->SpawnedObjects().size() : 999);
  }
};
std::vector<size_t> OutAtUnload::counts;

class LevelReloadTest : public test::FactoryTest {
 protected:
  // Sheets and pallets out of their pools, as a game in play has them.
  void PutSheetsOut() {
    GamePlayPoolSystem& pools = *Vantor::GetSystem<GamePlayPoolSystem>();
    auto* sheets = pools.GetPoolManager<MoneyPaperPoolController>();
    auto* pallets = pools.GetPoolManager<PalettePoolController>();
    ASSERT_NE(sheets, nullptr);
    ASSERT_NE(pallets, nullptr);
    for (int i = 0; i < 12; ++i) sheets->Spawn(engine::Vector3{}, engine::Quaternion::Identity());
    ASSERT_GE(sheets->SpawnedObjects().size(), 12u);
    ASSERT_FALSE(pallets->SpawnedObjects().empty()) << "each band stands a pallet";
  }
};

// Runs under ASan in the full test pass: a reload must reach no object of the scene it replaced.
TEST_F(LevelReloadTest, ReloadingTheLevelAndTheScenesReturnsEveryPooledObjectAndPlayGoesOn) {
  Launch();
  OutAtUnload::counts.clear();
  EventManager::RegisterHandler<LevelUnloadedEvent>(EventHandler<LevelUnloadedEvent>(&OutAtUnload::Record));
  Run(2);
  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE("level reload " + std::to_string(reload));
    PutSheetsOut();
    OutAtUnload::counts.clear();
    Vantor::GetSystem<LevelSystem>()->ConfigureAndLoadLevel();
    Run(3);
    EXPECT_EQ(OutAtUnload::counts, (std::vector<size_t>{0, 0})) << "nothing left out of its pool";
    ASSERT_NE(Vantor::FindSystem<GamePlayPoolSystem>(), nullptr) << "the reloaded level has its pools";
  }

  // Every scene but the start-up one (which holds the systems for the whole run): the permanent
  // scenes closed and opened again, then the level once more.
  PutSheetsOut();
  Wallet().GetMoneyCurrency()->AddCurrency(500, CurrencySenderType::None);
  const double money = Balance(CurrencyType::Money);
  engine::Scene* input = engine_->Scenes().GetSceneByName("Input");
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(engine_->Scenes().UnloadScene(*input));
  Run(0.5);
  Vantor::GetSystem<SceneSystem>()->LoadPermanentScenes();
  ASSERT_NE(engine_->Scenes().GetSceneByName("Input"), nullptr) << "the permanent scenes are back";
  OutAtUnload::counts.clear();
  Vantor::GetSystem<LevelSystem>()->ConfigureAndLoadLevel();
  Run(3);
  EXPECT_EQ(OutAtUnload::counts, (std::vector<size_t>{0, 0}));
  ASSERT_NE(Vantor::FindSystem<GamePlayPoolSystem>(), nullptr);
  EXPECT_GE(Balance(CurrencyType::Money), money) << "the balance survives the reloads";
  EXPECT_TRUE(std::isfinite(Balance(CurrencyType::Money)));
  Vantor::GetSystem<SaveSystem>()->PersistData();
  EXPECT_TRUE(Vantor::GetSystem<SaveSystem>()->WriteStatus().lastError.empty());
  Close();
}

}  // namespace
}  // namespace presswork
