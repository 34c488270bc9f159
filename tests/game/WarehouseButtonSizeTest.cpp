// The warehouse's world buttons are large enough for a finger on a small phone: at least 44 by
// 44 CSS pixels on a 390 by 844 screen, wherever the view shows them once dragged there.

#include <gtest/gtest.h>

#include <string>

#include "FactoryFixture.h"
#include "engine/core/Find.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"
#include "src/automation/TestCommands.h"
#include "src/automation/ViewDragger.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/TutorialSystem.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionUnlockButton.h"
#include "src/warehouse/ConstructionsManager.h"

namespace presswork {
namespace {

class WarehouseButtonSizeTest : public test::FactoryTest {};

TEST_F(WarehouseButtonSizeTest, EveryButtonIsAFingerWideOnASmallPhone) {
  constexpr float kMinimumCssPixels = 44;
  device.screenWidth = 390;
  device.screenHeight = 844;
  Launch();
  auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
  tutorial->CompletedPressMachineTutorial();
  tutorial->CompletedPrintMachineTutorial();
  tutorial->CompletedBandTutorial();
  // The building producing, the first site offered, the second waiting for its claim.
  for (const auto& [key, value] : {std::pair{"Construction_WareHouse_ConstructionState", "4"},
                                   std::pair{"Construction_0_ConstructionState", "1"},
                                   std::pair{"Construction_1_ConstructionState", "3"}})
    ASSERT_TRUE(automation::SetSaveValue(key, value, "int32").ok);
  Close();
  Launch();
  for (int i = 0; i < 600 && !automation::LevelTakesTouches(); ++i) Frames(1);
  automation::Tap(*engine_, {195, 422}, kFrame);
  Run(1);

  const auto& sites = engine::FindObjectOfType<ConstructionsManager>()->Constructions();
  const engine::SceneObject* buttons[] = {&sites[0]->UnlockButton()->PriceButton()->GetSceneObject(),
                                          &sites[1]->ClaimButton()->GetSceneObject()};
  for (const engine::SceneObject* button : buttons) {
    SCOPED_TRACE(automation::PathOf(*button));
    automation::ViewDragger view(*engine_, kFrame);
    std::string why;
    ASSERT_TRUE(view.Reach(*button, true, &why)) << why;
    const auto rect = automation::ScreenRectOf(*button);
    ASSERT_TRUE(rect);
    EXPECT_GE(rect->width, kMinimumCssPixels);
    EXPECT_GE(rect->height, kMinimumCssPixels);
  }
}

}  // namespace
}  // namespace presswork
