#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FactoryFixture.h"
#include "engine/render/MeshRenderer.h"
#include "src/production/MachineFlourish.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/PrintStamp.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PressMachineUpgradeButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/factory/FactoryLayout.h"

namespace presswork {
namespace {

using test::FactoryTest;

class MachineMotionTest : public FactoryTest {
 protected:
  static std::string PressPath(int k) { return "PressMachines/PressMachine" + std::to_string(k); }
  static std::string PrintPath(int k, int lane) { return PressPath(k) + "/PrintMachine" + std::to_string(lane); }
  void Rich() { Wallet().SetBalance(CurrencyType::Money, 1e13); }
  long long Sparks(const std::string& path) { return Part<engine::ParticleSystem>(path).EmittedTotal(); }
  static float ScaleOf(const std::string& path) { return Object(path)->GetTransform().LocalScale().x; }
};

// A print drives the stamp onto the sheet and it settles back into the head; a machine whose
// print finds no sheet of its kind does not stamp.
TEST_F(MachineMotionTest, TheStampStrikesOnlyWhenItsMachinePrints) {
  Launch();
  Object(PressPath(0))->SetActive(true);
  Run(25.0);  // a full band reaches every press machine
  PrintMachine& money = Part<PrintMachine>(PrintPath(0, 0));
  PrintStamp& stamp = Part<PrintStamp>(PrintPath(0, 0) + "/Stamp");
  const engine::MeshRenderer& pad = Part<engine::MeshRenderer>(PrintPath(0, 0) + "/Stamp");
  const float rest = stamp.GetTransform().LocalPosition().y;
  EXPECT_FALSE(pad.IsEnabled()) << "a stamp at rest is put away in its head";
  money.TryPrint();
  EXPECT_TRUE(stamp.IsStriking());
  EXPECT_TRUE(pad.IsEnabled());
  const float struck = stamp.GetTransform().Position().y;
  EXPECT_NEAR(struck, 0.045f, 0.02f) << "the pad lands on the sheets' tops";
  EXPECT_LT(stamp.GetTransform().LocalPosition().y, rest - 0.4f);
  Run(PrintStamp::kReturnSeconds + 0.05);
  EXPECT_FALSE(stamp.IsStriking());
  EXPECT_FLOAT_EQ(stamp.GetTransform().LocalPosition().y, rest);
  EXPECT_FALSE(pad.IsEnabled());

  // The gold machine held over the money lane finds a money sheet: no print, no stamp.
  PrintMachine& gold = Part<PrintMachine>(PrintPath(0, kGoldLane));
  gold.GetSceneObject().SetActive(true);
  engine::Vector3 p = gold.GetTransform().Position();
  p.x = money.GetTransform().Position().x;
  gold.GetTransform().SetPosition(p);
  PrintStamp& goldStamp = Part<PrintStamp>(PrintPath(0, kGoldLane) + "/Stamp");
  gold.TryPrint();
  EXPECT_FALSE(goldStamp.IsStriking());
}

// Each purchase on the floor shows itself: sparks over an unlocked press machine and band, a
// punch of a newly opened print machine and of an upgraded press machine's look that ends at
// its own size. A relaunch that finds them all in the save plays nothing.
TEST_F(MachineMotionTest, PurchasesFlourishAndALoadDoesNot) {
  Launch();
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  ASSERT_TRUE(Object(PressPath(0))->ActiveInHierarchy());
  EXPECT_GT(Sparks(PressPath(0) + "/Sparks"), 0);

  Rich();
  Part<PrintMachineUpgradeButton>(PressPath(0) + "/Press0Print0Upgrade").OnClick();
  Part<BandUnlockButton>("Bands/Band0/Band0").Onclick();
  EXPECT_GT(Sparks("Bands/Band1/UnlockSparks"), 0);
  Run(0.5);

  Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock").Onclick();
  ASSERT_TRUE(Object(PrintPath(0, 1))->ActiveInHierarchy());
  EXPECT_GT(Sparks(PrintPath(0, 1) + "/UpgradeParticle"), 0);
  Frames(3);
  EXPECT_GT(std::fabs(ScaleOf(PrintPath(0, 1)) - 1), 0.01f) << "the opened print machine punches";

  Run(1.0);  // the press machine has grown in from its unlock
  const long long pressSparks = Sparks(PressPath(0) + "/Sparks");
  Part<PressMachineUpgradeButton>(PressPath(0) + "/Press0Upgrade").OnClick();
  EXPECT_GT(Sparks(PressPath(0) + "/Sparks"), pressSparks);
  Frames(3);
  EXPECT_GT(std::fabs(ScaleOf(PressPath(0) + "/Look") - 1), 0.01f) << "the upgraded press machine punches";
  Run(MachineFlourish::kPunchSeconds + 0.1);
  EXPECT_FLOAT_EQ(ScaleOf(PressPath(0) + "/Look"), 1);
  EXPECT_FLOAT_EQ(ScaleOf(PrintPath(0, 1)), 1);

  Close();
  Launch();
  Run(1.0);
  ASSERT_TRUE(Object(PrintPath(0, 1))->ActiveInHierarchy());
  EXPECT_EQ(Sparks(PressPath(0) + "/Sparks"), 0);
  EXPECT_EQ(Sparks("Bands/Band1/UnlockSparks"), 0);
  EXPECT_EQ(Sparks(PrintPath(0, 1) + "/UpgradeParticle"), 0);
  EXPECT_FLOAT_EQ(ScaleOf(PrintPath(0, 1)), 1);
}

}  // namespace
}  // namespace presswork
