// The warehouse's guided steps played by touch on screens of several shapes: the hand points at
// the warehouse building's unlock, then at the first site's, the camera brings each into a
// finger's reach and holds it there, and a tap does the step.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FactoryFixture.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputCanvas.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"
#include "src/automation/TestCommands.h"
#include "src/automation/ViewDragger.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/meta/IMeta.h"
#include "src/meta/MetaSystem.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/TutorialSystem.h"
#include "src/tutorial/TutorialHandElement.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/warehouse/WarehouseManager.h"

namespace presswork {
namespace {

struct ScreenSize {
  int width, height;
};
const ScreenSize kScreens[] = {{1080, 1920}, {540, 960}, {390, 844}, {960, 540}};

class WarehouseTutorialTest : public test::FactoryTest {
 protected:
  brimlow::TutorialSystem& Tutorial() { return *Vantor::GetSystem<brimlow::TutorialSystem>(); }
  LevelCameraTarget& CameraTarget() { return *engine::FindObjectOfType<LevelCameraTarget>(); }

  void StartByTouch() {
    for (int i = 0; i < 600 && !automation::LevelTakesTouches(); ++i) Frames(1);
    ASSERT_TRUE(automation::LevelTakesTouches());
    automation::Tap(*engine_, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}, kFrame);
    Run(0.5);
  }
  void TapButtonOf(const std::string& path) {
    engine::SceneObject* holder = Object(path);
    ASSERT_NE(holder, nullptr) << path;
    automation::ViewDragger view(*engine_, kFrame);
    std::string why;
    const auto point = view.Reach(holder->GetTransform().Find("UpgradeWorldUIButton")->GetSceneObject(), true, &why);
    ASSERT_TRUE(point) << path << ": " << why;
    automation::Tap(*engine_, *point, kFrame);
    Run(0.5);
  }

  // The save of a player who has the money line and the gold lane and was offered the
  // warehouse building, its guided gold steps begun.
  void MakeSave(ScreenSize size) {
    Close();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    device.screenWidth = size.width;
    device.screenHeight = size.height;
    Launch();
    Tutorial().CompletedPressMachineTutorial();
    Tutorial().CompletedPrintMachineTutorial();
    Tutorial().CompletedBandTutorial();
    ASSERT_TRUE(automation::SetSaveValue("Construction_WareHouse_ConstructionState", "1", "int32").ok);
    Close();
    Launch();
    StartByTouch();
    Wallet().SetBalance(CurrencyType::Money, 1e9);
    TapButtonOf("PressMachines/Press0Unlock");
    for (int band = 0; band < 4; ++band) TapButtonOf("Bands/Band" + std::to_string(band) + "/Band" + std::to_string(band));
    for (int lane = 1; lane < 5; ++lane) TapButtonOf("PressMachines/PressMachine0/Press0Print" + std::to_string(lane) + "Unlock");
    Tutorial().StartedGoldTutorial();
    Close();
  }

  // Where a finger taps the hand's target (its buy button), which must be on screen with only the
  // input surface over it.
  bool Reachable(const engine::Transform& target, engine::Vector2& at) {
    const engine::Transform* button = target.Find("UpgradeWorldUIButton");
    const engine::Camera& camera = *Vantor::GetSystem<CameraSystem>()->MainCamera();
    const engine::Vector3 p = camera.WorldToScreenPoint((button ? *button : target).Position());
    at = {p.x, p.y};
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= static_cast<float>(engine::Screen::Width()) ||
        p.y >= static_cast<float>(engine::Screen::Height()))
      return false;
    engine::RaycastResult hit;
    if (!engine::EventSystem::Current().Raycast(at, hit)) return false;
    const engine::SceneObject* touched = hit.object.Get();
    return touched && touched->GetComponentInParent<InputCanvas>();
  }
};

TEST_F(WarehouseTutorialTest, BothStepsAreReachableAndDoneByTouchOnEveryScreenShape) {
  for (const ScreenSize size : kScreens) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    MakeSave(size);
    if (HasFatalFailure()) return;
    Launch();
    StartByTouch();
    TutorialHandElement* hand = engine::FindObjectOfType<TutorialHandElement>();
    MetaSystem* meta = Vantor::GetSystem<MetaSystem>();
    ASSERT_TRUE(hand && meta && meta->CurrentMeta());
    const std::vector<engine::Transform*> sites = meta->CurrentMeta()->TutorialHandTransforms();
    ASSERT_EQ(sites.size(), 2u);
    // The twenty gold of the warehouse building's offer, as the guided session credited them.
    Wallet().SetBalance(CurrencyType::Gold, 20);

    Run(2);
    ASSERT_EQ(hand->Target(), sites[0]) << "the hand points at the warehouse building";
    engine::Vector2 at;
    ASSERT_TRUE(Reachable(*sites[0], at)) << "the camera brought it into reach";
    EXPECT_FALSE(CameraTarget().AllowMovement()) << "and holds it there";
    automation::Tap(*engine_, at, kFrame);
    Frames(2);
    EXPECT_TRUE(Tutorial().ShowWarehouseTutorial()) << "the tap bought the warehouse building";

    Run(2);
    ASSERT_EQ(hand->Target(), sites[1]) << "then the first site";
    ASSERT_TRUE(Reachable(*sites[1], at));
    EXPECT_FALSE(CameraTarget().AllowMovement());
    automation::Tap(*engine_, at, kFrame);
    Frames(2);
    EXPECT_TRUE(Tutorial().GetCompletedGoldTutorial()) << "the tap bought the first site with the gold left";
    EXPECT_EQ(engine::FindObjectOfType<ConstructionsManager>()->Constructions().front()->State(),
              ConstructionState::UnderConstruction);
    Run(4);
    EXPECT_TRUE(CameraTarget().AllowMovement()) << "the view is the player's again";
  }
}

}  // namespace
}  // namespace presswork
