#include <gtest/gtest.h>

#include "FactoryFixture.h"
#include "src/production/BandSystem.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/LivingTownBuildingUnlockButton.h"
#include "src/town/LivingTownClaimButtons.h"
#include "src/town/LivingTownWorkerArea.h"
#include "src/town/TownReport.h"
#include "src/town/TownTemplate.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"

namespace presswork {
namespace {

class TownEndToEndTest : public test::FactoryTest {
 protected:
  const TownBuildingReport* Building(const TownReport& r, const std::string& id) {
    for (const TownBuildingReport& b : r.buildings)
      if (b.id == id) return &b;
    return nullptr;
  }
};

// A fresh save meets the living town; the worker area opens at its milestone; a building bought
// for gold is built by a worker who walks there, finishes while the game is closed, and offers
// its population on return.
TEST_F(TownEndToEndTest, ABuildingBoughtBeforeClosingOffersItsPopulationOnReturn) {
  Launch();
  Run(1);
  ASSERT_TRUE(ReportTown().present) << "a fresh save gets the living town";
  EXPECT_EQ(ReportTown().metaIndex, 1);
  EXPECT_EQ(ReportTown().workerArea, "Locked");

  // The money line up to five working bands: the worker area's milestone.
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  Wallet().SetBalance(CurrencyType::Money, 1e9);
  Part<PrintMachineUpgradeButton>("PressMachines/PressMachine0/Press0Print0Upgrade").OnClick();
  for (int band = 0; band < 4; ++band) {
    Part<BandUnlockButton>("Bands/Band" + std::to_string(band) + "/Band" + std::to_string(band)).Onclick();
    Run(0.5);
  }
  ASSERT_EQ(Vantor::GetSystem<BandSystem>()->MoneyRollCount, 5);
  EXPECT_EQ(ReportTown().workerArea, "Locked");
  // The first press machine's print machines, lane by lane up to the fifth.
  for (int lane = 1; lane < 5; ++lane) {
    Part<PrintMachineUnlockButton>("PressMachines/PressMachine0/Press0Print" + std::to_string(lane) + "Unlock").Onclick();
    Run(0.5);
  }
  EXPECT_EQ(ReportTown().workerArea, "ReadyForConstruction") << "the fifth print machine opens the worker area";

  const TownRoot::Parts& town = engine::FindObjectOfType<TownRoot>()->GetParts();
  Wallet().SetBalance(CurrencyType::Gold, 100);
  town.workerArea->UnlockButton()->PriceButton()->Click();
  Run(1);
  EXPECT_NE(ReportTown().workerArea, "ReadyForConstruction") << "1 gold buys the worker area";

  ASSERT_FALSE(town.buildings.empty());
  LivingTownBuilding& house = *town.buildings.front();
  house.UnlockButton()->PriceButton()->Click();
  // The worker walks to the site and starts; the build then runs on the wall clock.
  // (The driver's fixed frames leave the wall clock behind: only the walk is in game time.)
  for (int i = 0; i < 300 && !house.HasWorker(); ++i) Run(1);
  ASSERT_EQ(house.State(), ConstructionState::UnderConstruction);
  ASSERT_TRUE(house.HasWorker()) << "the worker walked to the site";
  const std::string id = house.ConstructionId();
  const int64_t left = Building(ReportTown(), id)->secondsLeft;
  EXPECT_GT(left, 0);
  Close();

  // Closed for the rest of the build and a little more.
  Launch();
  engine_->GetPlatform().SetClockOffset(engine_->GetPlatform().ClockOffset() + static_cast<double>(left) + 5);
  Run(3);
  const TownReport back = ReportTown();
  ASSERT_TRUE(back.present);
  ASSERT_NE(Building(back, id), nullptr);
  EXPECT_EQ(Building(back, id)->state, "ConstructionComplete") << "built while the game was closed";
  const double population = Balance(CurrencyType::Population);
  std::vector<LivingTownPopulationClaimButton*> claims;
  engine::FindObjectsOfType(claims);
  ASSERT_FALSE(claims.empty());
  for (LivingTownPopulationClaimButton* claim : claims) claim->Click();
  EXPECT_GT(Balance(CurrencyType::Population), population) << "its population is offered on return";
  EXPECT_EQ(Building(ReportTown(), id)->state, "Production");
}

}  // namespace
}  // namespace presswork
