#pragma once
// A whole game whose save holds the warehouse, as an older game's does: the warehouse
// building's state stored as an int32 the way the automation's `debug set` stores it, then a
// restart, since the meta layer is chosen from the save at start.

#include <string>

#include "FactoryFixture.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"
#include "src/automation/TestCommands.h"

namespace presswork::test {

class WarehouseTest : public FactoryTest {
 protected:
  // "1": the building offered; "4": producing.
  void LaunchWarehouse(const char* buildingState = "1") {
    Launch();
    ASSERT_TRUE(automation::SetSaveValue("Construction_WareHouse_ConstructionState", buildingState, "int32").ok);
    Close();
    Launch();
  }
  // Once the loading screen has gone, the first touch in the middle of the screen.
  void StartByTouch() {
    for (int i = 0; i < 600 && !automation::LevelTakesTouches(); ++i) Frames(1);
    ASSERT_TRUE(automation::LevelTakesTouches());
    automation::Tap(*engine_, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}, kFrame);
    Run(0.5);
  }
};

}  // namespace presswork::test
