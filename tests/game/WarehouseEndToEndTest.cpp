// The warehouse played as a player whose save holds it: every tap is a pointer down and up at a
// screen point, reached by dragging the view as a finger does; the wallet is topped up where a
// step costs more than the save holds. The save is made as the automation makes it: the
// warehouse building's state as an int32.

#include <gtest/gtest.h>

#include <string>

#include "WarehouseFixture.h"
#include "engine/core/Find.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"
#include "src/automation/TestCommands.h"
#include "src/automation/ViewDragger.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionUnlockButton.h"
#include "src/warehouse/ConstructionsManager.h"
#include "Interruptions.h"
#include "src/warehouse/WarehouseManager.h"
#include "src/warehouse/WarehouseReport.h"
#include "src/warehouse/Worker.h"
#include "src/warehouse/WorkerManager.h"

namespace presswork {
namespace {

class WarehouseEndToEndTest : public test::WarehouseTest {
 protected:
  // Drags the view until a finger reaches the object, then taps it there (answering first what
  // came up on its own, such as the free speed run).
  void TapByTouch(const engine::SceneObject& object) {
    const std::string path = automation::PathOf(object);
    const auto answer = [&] { return test::AnswerInterruptions(*engine_, kFrame, path, [this] { Frames(36); }); };
    answer();
    automation::ViewDragger view(*engine_, kFrame);
    std::string why;
    auto point = view.Reach(object, true, &why);
    // Something may have come up while the view moved.
    if (!point && answer()) point = view.Reach(object, true, &why);
    ASSERT_TRUE(point) << automation::PathOf(object) << ": " << why;
    automation::Tap(*engine_, *point, kFrame);
    Frames(2);
  }
  void TapButtonOf(const std::string& path) {
    engine::SceneObject* holder = Object(path);
    ASSERT_NE(holder, nullptr) << path;
    engine::Transform* button = holder->GetTransform().Find("UpgradeWorldUIButton");
    ASSERT_NE(button, nullptr) << path;
    TapByTouch(button->GetSceneObject());
  }

  ConstructionsManager& Sites() { return *engine::FindObjectOfType<ConstructionsManager>(); }
  WarehouseManager& Warehouse() { return *engine::FindObjectOfType<WarehouseManager>(); }
  Construction& FirstSite() { return *Sites().Constructions().front(); }

  // The factory up to the gold lane by touch: the guided money line (the first press machine,
  // its print machine's upgrade, the second band), three more bands, and the first press
  // machine's four more print machines, the last of them the gold one.
  void OpenTheGoldLane() {
    Wallet().SetBalance(CurrencyType::Money, 1e9);
    TapButtonOf("PressMachines/Press0Unlock");
    Run(1.5);
    TapButtonOf("PressMachines/PressMachine0/Press0Print0Upgrade");
    Run(1.5);
    for (int band = 0; band < 4; ++band) {
      TapButtonOf("Bands/Band" + std::to_string(band) + "/Band" + std::to_string(band));
      // The guided session shows the warehouse after the first band, then lets go of the view.
      Run(band == 0 ? 6 : 0.5);
    }
    for (int lane = 1; lane < 5; ++lane) {
      TapButtonOf("PressMachines/PressMachine0/Press0Print" + std::to_string(lane) + "Unlock");
      Run(0.5);
    }
  }

  template <class Done>
  bool RunUntil(double seconds, Done done) {
    for (double t = 0; t < seconds && !done(); t += 0.25) Run(0.25);
    return done();
  }
};

TEST_F(WarehouseEndToEndTest, ASiteIsBoughtBuiltClaimedAndPaysAndARestartMidwayKeepsItsUnits) {
  LaunchWarehouse();
  ASSERT_EQ(ReportWarehouse().state, "ReadyForConstruction") << "the save holds the warehouse";
  StartByTouch();
  OpenTheGoldLane();
  EXPECT_EQ(FirstSite().State(), ConstructionState::Locked) << "no site before the warehouse building produces";
  Wallet().SetBalance(CurrencyType::Gold, 100);

  Construction& building = *Warehouse().WarehouseConstruction();
  TapByTouch(building.UnlockButton()->PriceButton()->GetSceneObject());
  EXPECT_EQ(building.State(), ConstructionState::Production) << "10 gold buys the warehouse building";
  // (The gold lane prints a few hundredths of gold meanwhile.)
  EXPECT_NEAR(Balance(CurrencyType::Gold), 90, 0.5);
  ASSERT_TRUE(RunUntil(15, [&] { return Warehouse().SpawnCount() >= 3; })) << "the warehouse releases units";

  ASSERT_EQ(FirstSite().State(), ConstructionState::ReadyForConstruction) << "the producing warehouse reveals the first block";

  TapByTouch(FirstSite().UnlockButton()->PriceButton()->GetSceneObject());
  ASSERT_EQ(FirstSite().State(), ConstructionState::UnderConstruction);
  EXPECT_NEAR(Balance(CurrencyType::Gold), 80, 0.5);

  // A worker carries units over and works them in.
  bool carried = false;
  ASSERT_TRUE(RunUntil(120, [&] {
    for (const WarehouseWorkerReport& w : ReportWarehouse().workers) carried = carried || w.carried > 0;
    return FirstSite().Delivered() >= 3;
  }));
  EXPECT_TRUE(carried) << "units were seen in a worker's hands";
  const int32_t delivered = FirstSite().Delivered();
  const int32_t stacked = Warehouse().SpawnCount();
  Close();

  // Back after a restart: the units delivered, the stack and the site's state are as they were,
  // and the workers take the site up again.
  Launch();
  StartByTouch();
  EXPECT_EQ(FirstSite().State(), ConstructionState::UnderConstruction);
  EXPECT_EQ(FirstSite().Delivered(), delivered);
  EXPECT_GE(Warehouse().SpawnCount(), stacked) << "the stack is restored (and grows again)";
  ASSERT_TRUE(RunUntil(300, [&] { return FirstSite().State() == ConstructionState::ConstructionComplete; }))
      << "delivered " << FirstSite().Delivered() << " of " << FirstSite().BoxCost();

  const double trophies = Balance(CurrencyType::Trophy);
  Run(1);
  TapByTouch(FirstSite().ClaimButton()->GetSceneObject());
  EXPECT_EQ(FirstSite().State(), ConstructionState::Production);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Trophy), trophies + FirstSite().Trophy());
  const double gold = Balance(CurrencyType::Gold);
  Run(3);
  EXPECT_GE(Balance(CurrencyType::Gold), gold + FirstSite().Income()) << "the finished site pays gold";
}

}  // namespace
}  // namespace presswork
