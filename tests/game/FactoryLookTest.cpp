#include <gtest/gtest.h>

#include <algorithm>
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
// toward the camera: the lanes and machines under it stay in sight, wherever the head is in
// its stroke.
TEST_F(FactoryLookTest, PressMachineKeepsClearOfThePrintMachinesAndTheCameraSide) {
  constexpr float kPrintMachineTop = FactoryLayout::kPrintHeadHeight + 0.25f;
  constexpr float kColumnHalfWidth = 1.0f, kLastLaneEdge = 5.84f;
  struct Case {
    const char* mesh;
    Vector3 at;
  };
  for (const Case& c : {Case{"PressMachine", {}}, Case{"PressHead", {2.2f, FactoryLayout::kPressHeadUp, 0}},
                        Case{"PressHead", {2.2f, FactoryLayout::kPressHeadDown, 0}}}) {
    for (const engine::MeshPart& part : engine::MeshLibrary::ShapeFor(c.mesh).parts) {
      const Vector3 centre = part.offset + c.at;
      if (centre.y + part.size.y * 0.5f > kPrintMachineTop) {
        EXPECT_GE(std::fabs(centre.z) - part.size.z * 0.5f, kColumnHalfWidth - 1e-4f) << c.mesh << " at " << c.at.y;
      }
      EXPECT_LE(centre.x + part.size.x * 0.5f, kLastLaneEdge + 0.5f) << c.mesh;
    }
  }
}

// The press head's rods stay inside the beam's cylinders over the whole stroke, and at the
// bottom its face comes down onto the sheets without sinking into the belt.
TEST_F(FactoryLookTest, PressHeadStaysOnItsRodsAndStrikesTheSheets) {
  const engine::MeshShape machine = engine::MeshLibrary::ShapeFor("PressMachine");
  const engine::MeshShape head = engine::MeshLibrary::ShapeFor("PressHead");
  float sleeveBottom = 1e9f, cylinderTop = -1e9f;
  for (const engine::MeshPart& part : machine.parts)
    if (part.primitive == engine::Primitive::Column && part.offset.x > 0) {
      sleeveBottom = std::min(sleeveBottom, part.offset.y - part.size.y * 0.5f);
      cylinderTop = std::max(cylinderTop, part.offset.y + part.size.y * 0.5f);
    }
  float face = 1e9f;
  for (const engine::MeshPart& part : head.parts) face = std::min(face, part.offset.y - part.size.y * 0.5f);
  for (const engine::MeshPart& part : head.parts) {
    if (part.primitive != engine::Primitive::Column || part.size.x > 0.2f) continue;  // the rods
    const float top = part.offset.y + part.size.y * 0.5f;
    EXPECT_GT(top + FactoryLayout::kPressHeadDown, sleeveBottom) << "the rod leaves its cylinder at the bottom";
    EXPECT_LT(top + FactoryLayout::kPressHeadUp, cylinderTop) << "the rod sticks out of its cylinder at the top";
  }
  EXPECT_GT(face + FactoryLayout::kPressHeadDown, 0.035f);
  EXPECT_LT(face + FactoryLayout::kPressHeadDown, 0.1f);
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
