// What each gold upgrade of the warehouse changes, seen in the warehouse as it runs: the
// release interval of units, the number of workers, a worker's load, the seconds of work per
// unit and the walking speed. One row per upgrade: its levels bought, what is measured, the
// value before and after.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <string>

#include "WarehouseFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/automation/TestCommands.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/warehouse/WarehouseManager.h"
#include "src/warehouse/Worker.h"
#include "src/warehouse/WorkerManager.h"

namespace presswork {
namespace {

class WarehouseUpgradesTest : public test::WarehouseTest {
 protected:
  void Buy(MenuUpgradeType type, int levels) {
    Wallet().SetBalance(CurrencyType::Gold, 1e6);
    for (int i = 0; i < levels; ++i) ASSERT_TRUE(Vantor::GetSystem<MenuUpgradeSystem>()->BuyUpgrade(type));
  }
  static WarehouseManager& Warehouse() { return *engine::FindObjectOfType<WarehouseManager>(); }
  static WorkerManager& Workers() { return *engine::FindObjectOfType<WorkerManager>(); }
  static Construction& FirstSite() { return *engine::FindObjectOfType<ConstructionsManager>()->Constructions().front(); }
  void StartBuilding() {
    FirstSite().ChangeState(ConstructionState::UnderConstruction);
    Frames(1);
  }

  // The measures, public for the table's pointers to them.
 public:
  // Units released in 20 s with nobody taking any.
  double Released() {
    const int before = Warehouse().SpawnCount() + Warehouse().UnitsOnBand();
    Run(20);
    return Warehouse().SpawnCount() + Warehouse().UnitsOnBand() - before;
  }
  double WorkerCount() {
    Frames(1);
    return static_cast<double>(Workers().ActiveWorkers().size());
  }
  // The largest load a worker leaves the stack with.
  double LargestLoad() {
    StartBuilding();
    size_t most = 0;
    for (int i = 0; i < 60 * 30; ++i) {
      Frames(1);
      for (const Worker* w : Workers().ActiveWorkers()) most = std::max(most, w->CarryingUnits().size());
    }
    return static_cast<double>(most);
  }
  // The shortest time between two units worked in, which a load of several shows.
  double SecondsPerUnit() {
    Buy(MenuUpgradeType::JackedWorkers, 2);
    StartBuilding();
    double last = -1, shortest = 1e9;
    int32_t delivered = FirstSite().Delivered();
    for (int i = 0; i < 60 * 60; ++i) {
      Frames(1);
      if (FirstSite().Delivered() == delivered) continue;
      delivered = FirstSite().Delivered();
      const double now = engine::Time::GameTime();
      if (last >= 0) shortest = std::min(shortest, now - last);
      last = now;
    }
    return shortest;
  }
  // How far a worker walks in a second, at its fastest.
  double WalkingSpeed() {
    StartBuilding();
    const Worker& w = *Workers().ActiveWorkers().front();
    double fastest = 0;
    for (int i = 0; i < 60 * 10; ++i) {
      const engine::Vector3 before = w.GetTransform().Position();
      Frames(1);
      fastest = std::max(fastest, static_cast<double>((w.GetTransform().Position() - before).Length()) / kFrame);
    }
    return fastest;
  }
};

TEST_F(WarehouseUpgradesTest, EachGoldUpgradeChangesWhatItShould) {
  struct Row {
    MenuUpgradeType type;
    int levels;
    double (WarehouseUpgradesTest::*measure)();
    double before, after, tolerance;
  };
  const Row rows[] = {
      // One unit every 2 s, then every 1 s (ten levels of SmartBoxes).
      {MenuUpgradeType::SmartBoxes, 10, &WarehouseUpgradesTest::Released, 10, 20, 1},
      {MenuUpgradeType::ExtraWorker, 2, &WarehouseUpgradesTest::WorkerCount, 1, 3, 0},
      {MenuUpgradeType::JackedWorkers, 2, &WarehouseUpgradesTest::LargestLoad, 1, 3, 0},
      // 1 s of work per unit, then 0.65 s (five levels of BuildTutorial).
      {MenuUpgradeType::BuildTutorial, 5, &WarehouseUpgradesTest::SecondsPerUnit, 1.0, 0.65, 0.05},
      // 3 units a second, then 4 (four levels of NewShoes).
      {MenuUpgradeType::NewShoes, 4, &WarehouseUpgradesTest::WalkingSpeed, 3, 4, 0.05},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(MenuUpgradeTypeName(row.type)));
    for (const bool upgraded : {false, true}) {
      Close();
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      LaunchWarehouse("4");
      Run(1);
      if (upgraded) Buy(row.type, row.levels);
      EXPECT_NEAR((this->*row.measure)(), upgraded ? row.after : row.before, row.tolerance) << (upgraded ? "after" : "before");
    }
  }
}

// The turn to the next currency zeroes every upgrade: the workers beyond the first go, the last
// first, while the warehouse and its sites stand on as they were.
TEST_F(WarehouseUpgradesTest, ATurnSendsTheExtraWorkersAwayAndLeavesTheWarehouseStanding) {
  LaunchWarehouse("4");
  Run(1);
  Buy(MenuUpgradeType::ExtraWorker, 3);
  StartBuilding();
  Run(5);
  ASSERT_EQ(Workers().ActiveWorkers().size(), 4u);
  const engine::Ref<Worker> first(Workers().ActiveWorkers().front());
  Wallet().TurnToCrypto();
  Frames(3);
  ASSERT_EQ(Workers().ActiveWorkers().size(), 1u);
  EXPECT_EQ(Workers().ActiveWorkers().front(), first.Get()) << "worker 0 stays";
  EXPECT_EQ(Warehouse().WarehouseConstruction()->State(), ConstructionState::Production);
  EXPECT_EQ(FirstSite().State(), ConstructionState::UnderConstruction);
  Run(30);
  EXPECT_GT(FirstSite().Delivered(), 0) << "the worker left builds on";
}

}  // namespace
}  // namespace presswork
