// The automation's finger: it reaches only what shows on the screen and is not under anything
// else, and it never moves the camera to get there.

#include <gtest/gtest.h>

#include "FactoryFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/app/camera/CameraSystem.h"
#include "src/automation/Finger.h"

namespace presswork::test {
namespace {

class FingerTest : public FactoryTest {
 protected:
  void Start(int width, int height) {
    Launch();
    engine::Screen::SetSize(width, height);
    Run(2);
    const auto surface = automation::TouchPointOf("InputCanvas", nullptr);
    ASSERT_TRUE(surface);
    automation::Tap(*engine_, *surface, kFrame);
    Run(2);
  }
  static engine::Vector3 CameraPosition() {
    return engine::Camera::FindWithTag(CameraSystem::kMainCameraTag)->GetTransform().Position();
  }
};

TEST_F(FingerTest, AnObjectOffTheScreenIsNotTouchedAndTheCameraStaysWhereItWas) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Start(width, height);
    const engine::Vector3 before = CameraPosition();
    std::string error;
    EXPECT_FALSE(automation::TouchPointOf("Press14Unlock/UpgradeWorldUIButton", &error));
    EXPECT_EQ(error, "Press14Unlock/UpgradeWorldUIButton is not on screen");
    Frames(30);
    const engine::Vector3 after = CameraPosition();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.z, before.z);
    // What is on screen is found at a point inside the screen that reaches it.
    const auto point = automation::TouchPointOf("Press0Unlock/UpgradeWorldUIButton", &error);
    ASSERT_TRUE(point) << error;
    EXPECT_GE(point->x, 0);
    EXPECT_LE(point->x, width);
    const engine::SceneObject* reached = automation::TouchTargetAt(*point);
    ASSERT_NE(reached, nullptr);
    EXPECT_EQ(automation::PathOf(*reached).rfind("World/Factory/PressMachines/Press0Unlock", 0), 0u)
        << automation::PathOf(*reached);
    Close();
  }
}

TEST_F(FingerTest, AnObjectUnderAnInterfaceElementIsCoveredByIt) {
  Start(540, 960);
  std::string error;
  ASSERT_TRUE(automation::TouchPointOf("Press0Unlock/UpgradeWorldUIButton", &error)) << error;
  // A curtain over the whole screen, as a pop-up's backdrop would be.
  engine::SceneObject& canvasObject = engine::SceneObject::Create("Curtain");
  canvasObject.AddComponent<engine::Canvas>(engine::RenderMode::ScreenSpaceOverlay).SetSortingOrder(50);
  engine::SceneObject& panel = engine::SceneObject::Create("Panel", &canvasObject.GetTransform());
  engine::RectTransform::Ensure(panel).Stretch();
  panel.AddComponent<engine::Image>().SetRaycastTarget(true);
  Frames(1);
  EXPECT_FALSE(automation::TouchPointOf("Press0Unlock/UpgradeWorldUIButton", &error));
  EXPECT_EQ(error, "Press0Unlock/UpgradeWorldUIButton is covered by Curtain/Panel");
  // The curtain itself is reachable.
  EXPECT_TRUE(automation::TouchPointOf("Curtain/Panel", &error)) << error;
}

// A player aims at what they can see: a button showing only a sliver past the edge is dragged
// into view first (a tap at the sliver's middle lands beside it once the browser rounds it).
TEST_F(FingerTest, AButtonMostlyPastTheEdgeIsNotOnScreen) {
  Start(540, 960);
  engine::SceneObject& canvasObject = engine::SceneObject::Create("Edge");
  canvasObject.AddComponent<engine::Canvas>(engine::RenderMode::ScreenSpaceOverlay).SetSortingOrder(50);
  engine::SceneObject& button = engine::SceneObject::Create("Button", &canvasObject.GetTransform());
  auto& rect = engine::RectTransform::Ensure(button);
  rect.SetAnchors({1, 0.5f}, {1, 0.5f});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({120, 100});
  button.AddComponent<engine::Image>().SetRaycastTarget(true);
  struct Case {
    float shown;  // pixels left of the right edge
    bool touchable;
  };
  for (const Case c : {Case{0.8f, false}, Case{40, false}, Case{60, true}, Case{120, true}}) {
    SCOPED_TRACE(c.shown);
    rect.SetAnchoredPosition({-c.shown, 0});
    Frames(1);
    std::string error;
    const auto point = automation::TouchPointOf("Edge/Button", &error);
    EXPECT_EQ(point.has_value(), c.touchable) << error;
    if (!c.touchable) {
      EXPECT_EQ(error, "Edge/Button is not on screen: most of it lies past the edge");
    }
  }
}

}  // namespace
}  // namespace presswork::test
