#include <gtest/gtest.h>

#include <cmath>

#include "FactoryFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "src/production/buttons/CurrencySwitchButtons.h"
#include "src/production/factory/FactoryGround.h"
#include "src/production/factory/FactoryLayout.h"

namespace presswork {
namespace {

using engine::Vector3;

class FactoryLookTest : public test::FactoryTest {};

// Every world canvas (machine, band, turn and town buttons and labels) faces the level camera
// and stands upright in its view, so its text reads the right way round, not edge-on.
TEST_F(FactoryLookTest, WorldCanvasesFaceTheCameraUpright) {
  Launch();
  Wallet().SetBalance(CurrencyType::Money, 1e13);
  Run(0.5);
  const engine::Quaternion view = engine::Quaternion::Euler(FactoryLayout::kCameraEulerAngles);
  const Vector3 forward = view * Vector3::Forward(), up = view * Vector3::Up();
  if (const engine::Camera* main = engine::Camera::Main()) {
    EXPECT_GT(engine::Dot(main->GetTransform().Forward(), forward), 0.99f) << "the main camera looks as the layout says";
  }
  int worldCanvases = 0;
  for (const engine::Canvas* c : engine::Canvas::AllCanvases()) {
    if (c->EffectiveRenderMode() != engine::RenderMode::WorldSpace) continue;
    ++worldCanvases;
    const engine::Transform& t = c->GetTransform();
    EXPECT_GT(engine::Dot(t.Forward(), forward), 0.999f) << t.GetSceneObject().Name();
    EXPECT_GT(engine::Dot(t.Up(), up), 0.999f) << t.GetSceneObject().Name();
  }
  EXPECT_GT(worldCanvases, 2);
}

// Above the print machines' tops nothing of a press machine stands in the column of the print
// machines and the machine's buy button (2 wide), and nothing reaches past the gold lane
// toward the camera: the lanes and machines under it stay in sight.
TEST_F(FactoryLookTest, PressMachineKeepsClearOfThePrintMachinesAndTheCameraSide) {
  constexpr float kPrintMachineTop = FactoryLayout::kPrintHeadHeight + 0.25f;
  constexpr float kColumnHalfWidth = 1.0f, kLastLaneEdge = 5.84f;
  for (const char* mesh : {"PressMachine", "PressHead"}) {
    // The head hangs at its highest point, 2.2 along the machine.
    const Vector3 at = std::string(mesh) == "PressHead" ? Vector3{2.2f, FactoryLayout::kPressHeadDown, 0} : Vector3{};
    for (const engine::MeshPart& part : engine::MeshLibrary::ShapeFor(mesh).parts) {
      const Vector3 c = part.offset + at;
      if (c.y + part.size.y * 0.5f > kPrintMachineTop) {
        EXPECT_GE(std::fabs(c.z) - part.size.z * 0.5f, kColumnHalfWidth - 1e-4f) << mesh;
      }
      EXPECT_LE(c.x + part.size.x * 0.5f, kLastLaneEdge + 0.5f) << mesh;
    }
  }
}

// A currency turn gives the floor its new tint and the camera its new background.
TEST_F(FactoryLookTest, CurrencyTurnRetintsTheFloorAndTheSky) {
  Launch();
  auto& floor = Part<engine::MeshRenderer>("Factory/Ground");
  EXPECT_EQ(floor.material, "FactoryFloor_Money");
  engine::Camera* main = engine::Camera::Main();
  ASSERT_NE(main, nullptr);
  const engine::Color day = FactoryGround::BackgroundFor(CurrencyType::Money);
  EXPECT_FLOAT_EQ(main->BackgroundColor().b, day.b);
  Wallet().SetBalance(CurrencyType::Money, data.machines.CurrencyTurnPrice(CurrencyType::Money));
  Part<ChangeActiveCurrencyButton>("Factory/CurrencyTurnButtons/CurrencyTurnStep0").Onclick();
  Run(2.0);
  ASSERT_EQ(Wallet().ActiveCurrencyType(), CurrencyType::Crypto);
  EXPECT_EQ(floor.material, "FactoryFloor_Crypto");
  const engine::Color night = FactoryGround::BackgroundFor(CurrencyType::Crypto);
  EXPECT_FLOAT_EQ(engine::Camera::Main()->BackgroundColor().r, night.r);
  EXPECT_NE(night.r, day.r);
}

}  // namespace
}  // namespace presswork
