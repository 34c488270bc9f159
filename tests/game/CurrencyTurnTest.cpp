#include <gtest/gtest.h>

#include "FactoryFixture.h"
#include "engine/core/Time.h"
#include "src/framework/events/EventManager.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/CurrencySwitchButtons.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PressMachineUpgradeButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/production/sheets/PaperSpawner.h"
#include "src/production/sheets/PrintableCurrency.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {
namespace {

class CurrencyTurnTest : public test::FactoryTest {
 protected:
  static std::string PressPath(int k) { return "PressMachines/PressMachine" + std::to_string(k); }
  // Looks the part up on each call, so tests can use it again after Close and Launch, when
  // references from the earlier launch no longer apply.
  PressMachine& Press(int k) { return Part<PressMachine>(PressPath(k)); }
  PrintMachine& Print(int k, int lane) { return Part<PrintMachine>(PressPath(k) + "/PrintMachine" + std::to_string(lane)); }
  BandSystem& Bands() { return *Vantor::GetSystem<BandSystem>(); }
  // Sets the balance directly, so the purchases that follow aren't limited by income.
  void Rich() { Wallet().SetBalance(CurrencyType::Money, 1e13); }

  // A player's first minutes, bought through the buttons: the first two press machines, a print
  // level, the second band with its print machine, a press level and a menu upgrade.
  void PlayTheMoneyLine() {
    // Clicked before Rich, so this first machine has to be within reach of what a fresh launch
    // holds.
    Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
    Rich();
    Part<PrintMachineUpgradeButton>(PressPath(0) + "/Press0Print0Upgrade").OnClick();
    Part<BandUnlockButton>("Bands/Band0/Band0").Onclick();
    // Gives the floor half a second with the new band before the print machine of that lane is
    // bought.
    Run(0.5);
    Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock").Onclick();
    Part<PressMachineUnlockButton>("PressMachines/Press1Unlock").Onclick();
    Part<PressMachineUpgradeButton>(PressPath(0) + "/Press0Upgrade").OnClick();
    // Quality paper gives sheets their spawn value, which both tests need above zero. A failing
    // ASSERT leaves only this helper, so the calling test would go on without the 30 second run.
    ASSERT_TRUE(Vantor::GetSystem<MenuUpgradeSystem>()->BuyUpgrade(MenuUpgradeType::QualityPaper));
    Run(30);
  }

  void TurnToCrypto() {
    Wallet().SetBalance(CurrencyType::Money, data.machines.CurrencyTurnPrice(CurrencyType::Money));
    Part<ChangeActiveCurrencyButton>("Factory/CurrencyTurnButtons/CurrencyTurnStep0").Onclick();
    Run(2.0);
    ASSERT_EQ(Wallet().ActiveCurrencyType(), CurrencyType::Crypto);
  }

  // Each print machine is as its press machine and its lane were bought: open (printing, its
  // label and upgrade button up) only when both are; otherwise locked, at most offered through
  // its unlock button, never with its upgrade button over that.
  void ExpectPrintMachinesFollowTheirLanes(const std::string& when) {
    for (int k = 0; k < 3; ++k) {
      const std::string pressUnlock = "PressMachines/Press" + std::to_string(k) + "Unlock";
      const bool pressOpen = Part<PressMachineUnlockButton>(pressUnlock).IsUnlocked();
      for (int lane = 0; lane < kMachineLaneCount; ++lane) {
        SCOPED_TRACE(when + ", press machine " + std::to_string(k) + ", lane " + std::to_string(lane));
        PrintMachine& print = Print(k, lane);
        PrintMachineUnlockButton* unlock = print.UnlockButton();
        const bool open = pressOpen && (!unlock || unlock->IsUnlocked());
        EXPECT_EQ(print.IsActive(), open);
        EXPECT_EQ(print.IsActiveAndEnabled(), open);
        EXPECT_EQ(print.Label()->GetSceneObject().ActiveInHierarchy(), open);
        EXPECT_EQ(print.UpgradeButton()->GetSceneObject().ActiveInHierarchy(), open);
        const bool offered = unlock && unlock->GetSceneObject().ActiveInHierarchy();
        EXPECT_FALSE(open && offered) << "offered while open";
      }
    }
  }

  // The panel's estimate of the currency against the wallet's growth over two minutes, once the
  // bands reach every press machine.
  void ExpectTheEstimateMatchesTheGrowth(CurrencyType currency, const std::string& when) {
    Run(30);
    Wallet().SetBalance(currency, 0);
    const double before = Balance(currency);
    constexpr double kWindow = 120;
    Run(kWindow);
    const double real = (Balance(currency) - before) / kWindow;
    const CurrencyPerSecondPanel::Rates& rates = Part<CurrencyPerSecondPanel>("Factory").LastRates();
    const double estimate = currency == CurrencyType::Money ? rates.money : rates.crypto;
    ASSERT_GT(real, 0) << when;
    // Presses land in whole cycles of up to a few seconds: a few per cent either way.
    EXPECT_NEAR(estimate / real, 1.0, 0.05) << when << ": estimate " << estimate << "/s, earned " << real << "/s";
  }
};

TEST_F(CurrencyTurnTest, AMidGameSaveTurnsToCryptoAndTheFloorStartsOver) {
  Launch();
  PlayTheMoneyLine();
  ASSERT_EQ(Bands().MoneyRollCount, 2);
  ASSERT_TRUE(Press(1).GetSceneObject().ActiveSelf());
  ASSERT_EQ(Press(0).currentUpgradeLevel(), 1);
  ASSERT_EQ(Print(0, 0).Level(), 1);
  ASSERT_TRUE(Print(0, 1).IsActive());
  Close();

  // The save brings the floor back as it was.
  Launch();
  EXPECT_EQ(Bands().MoneyRollCount, 2);
  EXPECT_TRUE(Press(0).GetSceneObject().ActiveSelf());
  EXPECT_TRUE(Press(1).GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Press(2).GetSceneObject().ActiveSelf());
  EXPECT_EQ(Press(0).currentUpgradeLevel(), 1);
  EXPECT_EQ(Print(0, 0).Level(), 1);
  EXPECT_TRUE(Print(0, 1).IsActive());
  EXPECT_TRUE(Part<Band>("Bands/Band1").GetSceneObject().ActiveSelf());
  EXPECT_GT(Bands().MoneySpawnValue, 0);
  MachineSystem& machines = *Vantor::GetSystem<MachineSystem>();
  // Taken before the turn for comparison after it. Lane 0 of the press machine and band 0 come
  // without a purchase, so two running bands count as one opened band, and one print machine is
  // counted.
  const int32_t pressCount = machines.OpenedPressMachineCount();
  const int32_t printCount = machines.OpenedPrintMachineCount();
  const int32_t bandCount = machines.OpenedBandCount();
  EXPECT_EQ(pressCount, 2);
  EXPECT_EQ(printCount, 1);
  EXPECT_EQ(bandCount, 1);

  struct Resets {
    int count = 0;
    void On(MachinesActivenessAndUpgradesChangedEvent&) { ++count; }
  } resets;
  EventManager::RegisterHandler(&resets, &Resets::On);
  // Exactly the price and no more, so the turn must be possible at equality.
  Wallet().SetBalance(CurrencyType::Money, data.machines.CurrencyTurnPrice(CurrencyType::Money));
  Part<ChangeActiveCurrencyButton>("Factory/CurrencyTurnButtons/CurrencyTurnStep0").Onclick();
  Run(2.0);
  // The handler is registered by the address of a local, so it's removed before that local goes
  // away.
  EventManager::UnregisterHandler(&resets, &Resets::On);

  EXPECT_EQ(Wallet().ActiveCurrencyType(), CurrencyType::Crypto);
  // One event stands for the reset of the whole floor, not one per machine or band.
  EXPECT_EQ(resets.count, 1);
  EXPECT_EQ(Bands().MoneyRollCount, 1);
  EXPECT_EQ(Bands().MoneySpawnValue, 0);
  // Starts at 1 because band 0 belongs to the starting floor and keeps running after a turn.
  for (int lane = 1; lane < kMachineLaneCount; ++lane)
    EXPECT_FALSE(Part<Band>("Bands/Band" + std::to_string(lane)).GetSceneObject().ActiveSelf()) << "band " << lane;
  EXPECT_TRUE(Part<BandUnlockButton>("Bands/Band0/Band0").GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Part<BandUnlockButton>("Bands/Band0/Band0").IsUnlocked());
  // The first press machine closes as well, so the player has to unlock it again in the new
  // currency.
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(Press(k).GetSceneObject().ActiveSelf()) << "press machine " << k;
    EXPECT_EQ(Press(k).currentUpgradeLevel(), 0);
    EXPECT_TRUE(Part<PressMachineUnlockButton>("PressMachines/Press" + std::to_string(k) + "Unlock").GetSceneObject().ActiveSelf());
  }
  EXPECT_EQ(Print(0, 0).Level(), 0);
  EXPECT_EQ(Part<PrintMachineUpgradeButton>(PressPath(0) + "/Press0Print0Upgrade").CurrentUpgradeLevel(), 0);
  EXPECT_FALSE(Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock").IsUnlocked());
  // Machine 2 was never opened, which shows that closed machines switch tables too.
  EXPECT_EQ(Press(2).Data()->LevelUpgradeAmounts, data.machines.PressMachine(CurrencyType::Crypto, 2).LevelUpgradeAmounts)
      << "press machines read the new currency's tables";
  EXPECT_EQ(Vantor::GetSystem<MenuUpgradeSystem>()->StoredLevel(MenuUpgradeType::QualityPaper), 0);
  EXPECT_EQ(machines.OpenedPressMachineCount(), pressCount) << "lifetime counts survive the turn";
  EXPECT_EQ(machines.OpenedPrintMachineCount(), printCount);
  const BasePrintableCurrencyPaperSpawner* spawner = Part<Band>("Bands/Band0").CurrentSpawner();
  ASSERT_NE(spawner, nullptr);
  // Stops the test on an empty spawner, where SheetCount() - 1 would no longer be a valid index.
  ASSERT_GT(spawner->SheetCount(), 0u);
  EXPECT_EQ(spawner->SheetAt(spawner->SheetCount() - 1)->Kind(), CurrencyType::Crypto);
  EXPECT_EQ(spawner->SheetAt(0)->Amount(), 0) << "no spawn value until quality paper is bought again";
  Close();

  // Killed or closed right after the turn, the game comes back in Crypto with the floor reset.
  Launch();
  EXPECT_EQ(Wallet().ActiveCurrencyType(), CurrencyType::Crypto);
  EXPECT_EQ(Bands().MoneyRollCount, 1);
  EXPECT_FALSE(Press(0).GetSceneObject().ActiveSelf());
  EXPECT_FALSE(Press(1).GetSceneObject().ActiveSelf());
  EXPECT_EQ(Print(0, 0).Level(), 0);
}

// Lanes bought with Money are locked again in Crypto: their print machines come back hidden and
// are offered again once their band works, on the running floor and from the save alike.
TEST_F(CurrencyTurnTest, PrintMachinesAfterATurnFollowTheirLanes) {
  Launch();
  PlayTheMoneyLine();
  ExpectPrintMachinesFollowTheirLanes("Money");
  TurnToCrypto();
  ExpectPrintMachinesFollowTheirLanes("just turned");
  Wallet().SetBalance(CurrencyType::Crypto, 1e9);
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  Part<PressMachineUnlockButton>("PressMachines/Press1Unlock").Onclick();
  Run(0.5);
  ASSERT_TRUE(Press(1).GetSceneObject().ActiveSelf());
  ExpectPrintMachinesFollowTheirLanes("press machines bought again");
  Part<BandUnlockButton>("Bands/Band0/Band0").Onclick();
  Run(0.5);
  ASSERT_EQ(Bands().MoneyRollCount, 2);
  EXPECT_TRUE(Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock").GetSceneObject().ActiveInHierarchy())
      << "the lane is offered again";
  ExpectPrintMachinesFollowTheirLanes("second band bought again");
  Close();
  Launch();
  ExpectPrintMachinesFollowTheirLanes("back from the save");
  Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock").Onclick();
  Run(0.5);
  EXPECT_TRUE(Print(0, 1).IsActive());
  ExpectPrintMachinesFollowTheirLanes("second lane bought again");
}

// The menu's levels go back to 0 with the turn, so a lane offered again is priced without the
// old currency's sustainable-machines discount, and its button shows that price: a balance of
// what the button shows buys it.
TEST_F(CurrencyTurnTest, ALaneOfferedAgainAfterATurnShowsThePriceItCharges) {
  Launch();
  PlayTheMoneyLine();
  MenuUpgradeSystem* menu = Vantor::GetSystem<MenuUpgradeSystem>();
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(menu->BuyUpgrade(MenuUpgradeType::SustainableMachines));
  ASSERT_GT(menu->SustainableMachines_DecreaseValue(), 0);
  TurnToCrypto();
  ASSERT_EQ(menu->SustainableMachines_DecreaseValue(), 0);
  Wallet().SetBalance(CurrencyType::Crypto, 1e9);
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  Part<BandUnlockButton>("Bands/Band0/Band0").Onclick();
  Run(0.5);
  PrintMachineUnlockButton& lane = Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print1Unlock");
  ASSERT_TRUE(lane.GetSceneObject().ActiveInHierarchy()) << "the lane is offered again";
  const float shown = lane.BuyButton()->Price();
  EXPECT_FLOAT_EQ(shown, lane.UnlockAmount()) << "no discount is left in Crypto";
  Wallet().SetBalance(CurrencyType::Crypto, shown);
  lane.Onclick();
  EXPECT_TRUE(lane.IsUnlocked()) << "what the button shows is what it takes";
}

// The per-second line counts what the floor really earns, with Money and after the turn, when
// the lanes bought with Money stand locked.
TEST_F(CurrencyTurnTest, ThePerSecondEstimateIsWhatTheWalletGains) {
  Launch();
  PlayTheMoneyLine();
  for (int band = 1; band < 4; ++band) {
    Part<BandUnlockButton>("Bands/Band" + std::to_string(band) + "/Band" + std::to_string(band)).Onclick();
    Run(0.5);
    Part<PrintMachineUnlockButton>(PressPath(0) + "/Press0Print" + std::to_string(band + 1) + "Unlock").Onclick();
  }
  ASSERT_TRUE(Print(0, 4).IsActive()) << "the first press machine open on every lane";
  ExpectTheEstimateMatchesTheGrowth(CurrencyType::Money, "Money");
  TurnToCrypto();
  Wallet().SetBalance(CurrencyType::Crypto, 1e9);
  Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
  Part<PressMachineUnlockButton>("PressMachines/Press1Unlock").Onclick();
  ASSERT_TRUE(Vantor::GetSystem<MenuUpgradeSystem>()->BuyUpgrade(MenuUpgradeType::QualityPaper));
  ExpectTheEstimateMatchesTheGrowth(CurrencyType::Crypto, "Crypto");
}

// The offline budget is the one of the level the menu shows for the active currency: back to
// level 0's after the turn, raised by the next level bought, and so from the save.
TEST_F(CurrencyTurnTest, TheOfflineBudgetFollowsTheActiveCurrencysMenuLevel) {
  Launch();
  MenuUpgradeSystem* menu = Vantor::GetSystem<MenuUpgradeSystem>();
  OfflineEarningSystem* offline = Vantor::GetSystem<OfflineEarningSystem>();
  Rich();
  ASSERT_TRUE(menu->BuyUpgrade(MenuUpgradeType::OfflineEarning));
  ASSERT_TRUE(menu->BuyUpgrade(MenuUpgradeType::OfflineEarning));
  const std::vector<float> money = menu->OfflineEarning_UpgradeData().EarnUpgradeValues;
  EXPECT_EQ(offline->EarningValue(), money[2]);
  TurnToCrypto();
  const std::vector<float> crypto = menu->OfflineEarning_UpgradeData().EarnUpgradeValues;
  ASSERT_GT(crypto.size(), 2u);
  EXPECT_EQ(menu->GetMenuUpgradeIndex(MenuUpgradeType::OfflineEarning), 0);
  EXPECT_EQ(offline->EarningValue(), crypto[0]);
  Wallet().SetBalance(CurrencyType::Crypto, 1e9);
  ASSERT_TRUE(menu->BuyUpgrade(MenuUpgradeType::OfflineEarning));
  EXPECT_EQ(offline->EarningValue(), crypto[1]);
  EXPECT_GT(crypto[1], crypto[0]) << "the level bought raises the budget";
  Close();
  Launch();
  EXPECT_EQ(Vantor::GetSystem<OfflineEarningSystem>()->EarningValue(), crypto[1]);

  // A save that kept the old currency's budget through a turn is set right at the next start.
  UpgradeMaxOfflineEarningEvent::Create(money[2]).Send();
  Close();
  Launch();
  EXPECT_EQ(Vantor::GetSystem<OfflineEarningSystem>()->EarningValue(), crypto[1]);
}

TEST_F(CurrencyTurnTest, TheWalletGrowsByExactlyTheSpawnAndPrintCredits) {
  Launch();
  PlayTheMoneyLine();
  Run(30);  // bands full, every press printing onto a sheet
  PrintMachine& lane0 = Print(0, 0);
  PrintMachine& lane1 = Print(0, 1);
  PrintMachine& press1Lane0 = Print(1, 0);
  int ticks = 0, presses0 = 0, presses1 = 0;
  // Connected after the warm-up and with no frame run before the balances are read, so counters
  // and balances cover the same 20 seconds.
  Bands().addItemAction.Connect([&ticks] { ++ticks; });
  Press(0).pressAction.Connect([&presses0] { ++presses0; });
  Press(1).pressAction.Connect([&presses1] { ++presses1; });
  // Near the 1e13 set by Rich, neighbouring doubles lie about 0.002 apart, so fractions of a
  // credit would be rounded away.
  Wallet().SetBalance(CurrencyType::Money, 0);  // small sums keep every credit exact
  const double before = Balance(CurrencyType::Money);
  const double goldBefore = Balance(CurrencyType::Gold);
  Run(20);
  ASSERT_GT(presses0, 0);
  ASSERT_GT(presses1, 0);
  // Every tick credits one spawn value per open band, and every press credits the print value of
  // each open lane. With made-up values, 10 ticks on 2 bands worth 3 give 60, and 4 presses with
  // lanes worth 5 and 6 give 44. The second press machine counts lane 0 alone, as its other lanes
  // were never bought.
  const double expected = static_cast<double>(ticks) * Bands().MoneyRollCount * Bands().MoneySpawnValue +
                          presses0 * (static_cast<double>(lane0.PrintValue()) + lane1.PrintValue()) +
                          presses1 * static_cast<double>(press1Lane0.PrintValue());
  // The tolerance scales with the sum, one part in a million, to absorb rounding from many small
  // additions.
  EXPECT_NEAR(Balance(CurrencyType::Money) - before, expected, 1e-6 * expected);
  EXPECT_EQ(Balance(CurrencyType::Gold), goldBefore) << "no gold lane open, no gold";
}

}  // namespace
}  // namespace presswork
