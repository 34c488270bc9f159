/*
 * Plays short stretches of a launched game and checks the production line against numbers worked
 * out by hand: tick timing, band capacity, press cycles, print credits, pallet stacking and the
 * per-second estimate. The production data is edited before Launch where a test needs round
 * figures; after that the tests open machines, buy menu levels or send offer events, and run
 * frames until the effect shows. Time is measured by handlers on the band's tick signal and the
 * press signal, so an event is seen at frame resolution and the timing checks allow one and a half
 * frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FactoryFixture.h"
#include "engine/core/Time.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/production/OfferEvents.h"
#include "src/production/BandSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/bands/Band.h"
#include "src/production/pallets/Palette.h"
#include "src/production/pallets/PalettesManager.h"
#include "src/production/sheets/PaperSpawner.h"
#include "src/production/sheets/SheetKinds.h"
#include "src/progression/MenuUpgradeSystem.h"

namespace presswork {
namespace {

using test::FactoryTest;

class ProductionLineTest : public FactoryTest {
 protected:
  // The system is dereferenced with no check, as in the helpers below, so these may be called once
  // Launch has built the game.
  BandSystem& Bands() { return *Vantor::GetSystem<BandSystem>(); }
  PressMachine& Press(int k) { return Part<PressMachine>("PressMachines/PressMachine" + std::to_string(k)); }
  PrintMachine& Print(int k, int lane) {
    return Part<PrintMachine>("PressMachines/PressMachine" + std::to_string(k) + "/PrintMachine" + std::to_string(lane));
  }
  Band& BandAt(int lane) { return Part<Band>("Bands/Band" + std::to_string(lane)); }
  // Opens press machine k as its unlock button would, with the lane-0 print machine.
  void OpenPress(int k) { Object("PressMachines/PressMachine" + std::to_string(k))->SetActive(true); }
  // Buys menu levels outright.
  void BuyMenu(MenuUpgradeType type, int levels) {
    // The balance is refilled before each level, so no price stops the purchase. It also means the
    // Money balance jumps here: a test that measures earnings must take its starting balance after
    // buying.
    auto* menu = Vantor::GetSystem<MenuUpgradeSystem>();
    for (int i = 0; i < levels; ++i) {
      Wallet().SetBalance(CurrencyType::Money, 1e12);
      ASSERT_TRUE(menu->BuyUpgrade(type));
    }
  }
  // Game times of the next production ticks and presses.
  struct Clock {
    std::vector<double> ticks, presses;
    engine::Signal<>::Token tickToken = 0, pressToken = 0;
  };
  // Both handlers hold the clock by reference, so it has to stay in place for as long as either
  // signal can fire. The tokens are kept in the clock itself so that Stop can take off exactly
  // these two handlers.
  void Record(Clock& clock, PressMachine& press) {
    clock.tickToken = Bands().addItemAction.Connect([&clock] { clock.ticks.push_back(engine::Time::GameTime()); });
    clock.pressToken = press.pressAction.Connect([&clock] { clock.presses.push_back(engine::Time::GameTime()); });
  }
  void Stop(Clock& clock, PressMachine& press) {
    Bands().addItemAction.Disconnect(clock.tickToken);
    press.pressAction.Disconnect(clock.pressToken);
  }
  // Replaces the effect values of one menu upgrade and gives each level a price of 1, which keeps
  // the price list as long as the value list. Entry 0 is the effect before anything is bought, so
  // {0, 50} means one level can be bought and is worth 50. The tests call it before Launch.
  void SetMenuTable(MenuUpgradeType type, std::vector<float> values) {
    MenuUpgradeButtonData& t = data.menuUpgrades.tables[static_cast<size_t>(MenuUpgradeSlot(type))][0];
    t.EarnUpgradeValues = values;
    t.BuyButtonUpgradePriceValues.assign(values.size(), 1);
  }
};

TEST_F(ProductionLineTest, TicksEveryIntervalAndTheSpeedOfferRestartsTheLoop) {
  Launch();
  Clock c;
  Record(c, Press(0));
  Run(2.0);
  ASSERT_GE(c.ticks.size(), 4u);
  // Neighbouring ticks are compared, not times since the start, so rounding to whole frames cannot
  // add up over the run.
  for (size_t i = 1; i < c.ticks.size(); ++i) EXPECT_NEAR(c.ticks[i] - c.ticks[i - 1], 0.4, 1.5 * kFrame);

  Run(0.1);  // part way into an interval
  c.ticks.clear();
  RewardedSpeedOfferEnableEvent::Create().Send();
  const double enabled = engine::Time::GameTime();
  Run(1.0);
  ASSERT_GE(c.ticks.size(), 4u);
  // The offer comes about 0.1 s or more after a tick. Had the old loop run on, the first tick
  // would come at whatever was left of its 0.4 s; a restarted loop gives a full 0.2 s from the
  // event.
  EXPECT_NEAR(c.ticks[0] - enabled, 0.2, 1.5 * kFrame) << "the offer restarts the loop at the shorter interval";
  for (size_t i = 1; i < c.ticks.size(); ++i) EXPECT_NEAR(c.ticks[i] - c.ticks[i - 1], 0.2, 1.5 * kFrame);

  Run(0.1);
  c.ticks.clear();
  RewardedSpeedOfferDisableEvent::Create().Send();
  const double disabled = engine::Time::GameTime();
  Run(1.0);
  ASSERT_FALSE(c.ticks.empty());
  // The same rule in the other direction: whatever part of a 0.2 s interval has passed counts for
  // nothing, and the next tick comes a full 0.4 s after the offer ends.
  EXPECT_NEAR(c.ticks[0] - disabled, 0.4, 1.5 * kFrame) << "the partial interval is dropped";
}

TEST_F(ProductionLineTest, AFullBandCutsItsOldestSheetOntoThePallets) {
  Launch();
  const BasePrintableCurrencyPaperSpawner* spawner = BandAt(0).CurrentSpawner();
  PalettesManager* pallets = BandAt(0).GetPalettesManager();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(Bands().MoneyBandMaxCapacity(), 52);
  while (spawner->SheetCount() < 52) Frames(1);
  // Index 0 is the oldest sheet and the last index the newest. The pointer is kept to follow this
  // one object from the band to the pallet.
  const PrintableCurrency* oldest = spawner->SheetAt(0);
  Frames(1);
  // With 52 sheets on the band, 51 newer ones lie behind the first, so it must have moved more
  // than 51 sheet heights.
  EXPECT_GT(oldest->GetTransform().Position().z, 51 * Bands().ActiveCurrencyHeight()) << "the oldest sheet is furthest along";
  int ticks = 0;
  // Connected only once the band holds 52 sheets, so the first tick counted is the one that brings
  // the 53rd.
  Bands().addItemAction.Connect([&ticks] { ++ticks; });
  while (ticks < 1) Frames(1);
  EXPECT_EQ(spawner->SheetCount(), 52u) << "the 53rd sheet cuts the oldest";
  EXPECT_NE(spawner->SheetAt(0), oldest);
  Run(1.1);  // the flight onto the pallet
  ASSERT_NE(pallets->CurrentPalette(), nullptr);
  const auto& stacked = pallets->CurrentPalette()->Sheets();
  ASSERT_FALSE(stacked.empty());
  // The pointers are compared, so the pallet must hold the very sheet that left the band and not a
  // new one that looks the same.
  EXPECT_EQ(stacked.front(), oldest);
  EXPECT_LE(spawner->SheetCount(), 52u);
}

TEST_F(ProductionLineTest, PressesLandOnTickBoundariesForOddAndEvenFrequencies) {
  // The list is indexed by machine level: level 0 presses every 3 ticks, level 1 every 4 and level
  // 2 every 2. The cases below rely on level 2 differing from both of the others.
  data.machines.pressMachineDatas[0][0].PressFrequency = {3, 4, 2, 1, 1, 1};
  Launch();
  OpenPress(0);
  PressMachine& press = Press(0);
  struct Case {
    int level, frequency, firstPressTick;
  };
  // Each case changes the frequency, which restarts the count at the next tick.
  for (const Case& k : {Case{0, 3, 3}, Case{1, 4, 2}}) {
    // Going to level 2 first makes the next SetLevel a real change of frequency, even for level 0,
    // where the machine may already be. Without a change the count would not restart and the first
    // press could fall anywhere in the cycle.
    press.SetLevel(2);
    Run(1.0);
    press.SetLevel(k.level);
    ASSERT_EQ(press.Frequency(), k.frequency);
    Clock c;
    Record(c, press);
    Run(6.0);
    ASSERT_GE(c.ticks.size(), 12u);
    ASSERT_GE(c.presses.size(), 2u);
    // The cycle starts at the first tick after the change; every press coincides with a tick.
    const double start = c.ticks[0];
    // Times count from the first recorded tick. At frequency 3 the first press comes three ticks
    // later, at 1.2 s; at frequency 4 it comes after two ticks, at 0.8 s. From then on presses are
    // a full cycle apart, 1.2 s and 1.6 s.
    EXPECT_NEAR(c.presses[0] - start, 0.4 * k.firstPressTick, 1.5 * kFrame) << "frequency " << k.frequency;
    for (size_t i = 1; i < c.presses.size(); ++i)
      EXPECT_NEAR(c.presses[i] - c.presses[i - 1], 0.4 * k.frequency, 1.5 * kFrame) << "frequency " << k.frequency;
    // The clock belongs to this pass of the loop while the press lives on, so its handlers must go
    // before the clock does.
    Stop(c, press);
  }
}

TEST_F(ProductionLineTest, BetterMachineOilTakesWholeTicksOffButNeverBelowOne) {
  data.machines.pressMachineDatas[0][0].PressFrequency = {5, 4, 3, 2, 2, 2};
  SetMenuTable(MenuUpgradeType::BetterMachineOil, {0, 2.9f, 3, 4, 100});
  Launch();
  OpenPress(0);
  PressMachine& press = Press(0);
  EXPECT_EQ(press.Frequency(), 5);
  // The effect is cut to a whole number before it is taken off 5: 2.9 counts as 2 and leaves 3,
  // then 3 leaves 2 and 4 leaves 1. The last level would take off 100, and the result stops at 1,
  // so a press always waits for at least one tick.
  for (int expected : {3, 2, 1, 1}) {
    BuyMenu(MenuUpgradeType::BetterMachineOil, 1);
    EXPECT_EQ(press.Frequency(), expected);
  }
}

TEST_F(ProductionLineTest, CreditsPerSpawnAndPerPress) {
  PrintMachineData& lane0 = data.machines.pressMachineDatas[0][0].PrintMachineDatas[0];
  lane0.PrintValues.assign(lane0.PrintValues.size(), 100);
  SetMenuTable(MenuUpgradeType::ArmTweak, {0, 2.5f, 3.5f});
  SetMenuTable(MenuUpgradeType::QualityPaper, {0, 50});
  Launch();
  OpenPress(0);
  PrintMachine& print = Print(0, 0);
  print.SetLevel(0, false);
  struct Case {
    int armTweakLevels;
    bool offer;
    float credit;
  };
  // The upgrade is applied and rounded before the offer doubles it: 100 + 2.5 gives 102, and 204
  // with the offer, where doubling first would give 205. The last case, 103.5, gives 104, so
  // halves go to the even neighbour and are not simply cut off.
  for (const Case& k : {Case{0, false, 100}, Case{1, false, 102}, Case{1, true, 204}, Case{1, false, 102},
                        Case{2, false, 104}}) {
    // Levels can be bought but not given back, so the cases are ordered by rising level and a
    // purchase is made only when the stored level is behind.
    if (k.armTweakLevels > 0 && Vantor::GetSystem<MenuUpgradeSystem>()->StoredLevel(MenuUpgradeType::ArmTweak) < k.armTweakLevels)
      BuyMenu(MenuUpgradeType::ArmTweak, 1);
    if (k.offer) RewardedIncomeOfferEnableEvent::Create().Send();
    else RewardedIncomeOfferDisableEvent::Create().Send();
    EXPECT_FLOAT_EQ(print.PrintValue(), k.credit) << "arm tweak level " << k.armTweakLevels << ", offer " << k.offer;
  }
  // The spawn value is credited as each sheet appears, doubled by the offer.
  BuyMenu(MenuUpgradeType::QualityPaper, 1);
  RewardedIncomeOfferEnableEvent::Create().Send();
  Press(0).GetSceneObject().SetActive(false);  // no prints in the way
  const double before = Balance(CurrencyType::Money);
  int ticks = 0;
  Bands().addItemAction.Connect([&ticks] { ++ticks; });
  while (ticks < 1) Frames(1);
  // The upgrade makes a sheet worth 50 and the offer doubles that to 100. The starting balance is
  // read after the purchase, and the switched-off press adds nothing, so the difference is one
  // spawned sheet.
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money) - before, 100);
  const BasePrintableCurrencyPaperSpawner* spawner = BandAt(0).CurrentSpawner();
  EXPECT_FLOAT_EQ(spawner->SheetAt(spawner->SheetCount() - 1)->Amount(), 100);
}

TEST_F(ProductionLineTest, APrintMachineOnlyPrintsOntoSheetsOfItsOwnKind) {
  Launch();
  OpenPress(0);
  // Filling the band takes 52 ticks of 0.4 s, about 20.8 s, so 25 s leaves some to spare.
  Run(25.0);  // a full band reaches every press machine
  PrintMachine& money = Print(0, 0);
  money.SetLevel(0, false);
  const double moneyBefore = Balance(CurrencyType::Money);
  // TryPrint is called directly and no frame runs between the two balance readings, so neither a
  // tick nor another press can add to the difference.
  money.TryPrint();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money) - moneyBefore, money.PrintValue());

  // The gold machine held over the money lane finds a money sheet and prints nothing.
  PrintMachine& gold = Print(0, kGoldLane);
  gold.GetSceneObject().SetActive(true);
  gold.SetLevel(0, false);
  engine::Vector3 p = gold.GetTransform().Position();
  // Only x is changed: the gold machine keeps its place along the band and moves sideways over the
  // money lane.
  p.x = money.GetTransform().Position().x;
  gold.GetTransform().SetPosition(p);
  const double goldBefore = Balance(CurrencyType::Gold);
  const double moneyNow = Balance(CurrencyType::Money);
  gold.TryPrint();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), goldBefore);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), moneyNow);
}

TEST_F(ProductionLineTest, PalletsFillInRowsAndTheOldestGoesBackToThePool) {
  Launch();
  PalettesManager& pallets = *BandAt(0).GetPalettesManager();
  auto* pool = Vantor::GetSystem<GamePlayPoolSystem>()->GetPoolManager<MoneyPaperPoolController>();
  ASSERT_NE(pool, nullptr);
  Palette* first = pallets.CurrentPalette();
  ASSERT_NE(first, nullptr);
  // The sheets go straight from the pool to the pallet without running a frame, so the band's own
  // production cannot mix with them and the counts stay exact.
  for (int i = 0; i < 22; ++i) pallets.AddToPalette(pool->Spawn(engine::Vector3{}, engine::Quaternion::Identity()));
  ASSERT_EQ(first->Sheets().size(), 22u);
  EXPECT_NEAR(first->Sheets()[21]->GetTransform().LocalPosition().y, 21 * 0.035f, 1e-5f);
  EXPECT_NE(pallets.CurrentPalette(), first) << "the 22nd sheet starts a fresh pallet";
  PrintableCurrency* again = first->Sheets()[3];
  first->AddToStack(again);
  EXPECT_EQ(first->Sheets().size(), 22u) << "a sheet handed over twice is ignored";

  // These 198 sheets fill nine more pallets, ten in all, which is more than may stand at once, so
  // the oldest has to go.
  for (int i = 0; i < 22 * 9; ++i) pallets.AddToPalette(pool->Spawn(engine::Vector3{}, engine::Quaternion::Identity()));
  EXPECT_EQ(pallets.Palettes().size(), 9u) << "at most nine pallets stand";
  // The first pallet went back to the pool (and may have come out again as the newest one).
  size_t held = BandAt(0).CurrentSpawner()->SheetCount();
  for (const Palette* p : pallets.Palettes()) held += p->Sheets().size();
  // The band draws on the same pool, so its sheets are counted too. A sheet that left with its
  // pallet but was not handed back would make the pool's count the larger one.
  EXPECT_EQ(pool->SpawnedObjects().size(), held) << "a pallet back in its pool gives its sheets back";
  Run(0.6);
  // The run gives the pallets time to slide into place. The newest stands at 0 and each older one
  // 2.1 further on, which puts the ninth at 16.8.
  EXPECT_NEAR(pallets.Palettes().front()->GetTransform().LocalPosition().z, 2.1f * 8, 1e-4f);
  EXPECT_NEAR(pallets.Palettes().back()->GetTransform().LocalPosition().z, 0, 1e-4f);

  struct Case {
    float thickness;
    int rows;
  };
  // The stack keeps its height when the sheets get thicker: 22 rows of 0.035 make 0.77, which
  // holds 11 rows of 0.07 and 7 whole rows of 0.1. The move distance shrinks with the length, from
  // 2.1 at 2.3 to 1.3 at 1.5.
  for (const Case& k : {Case{0.07f, 11}, Case{0.1f, 7}}) {
    PalettesManager& fresh = *BandAt(0).GetPalettesManager();
    // Sizes always start from the authored money stack.
    fresh.ChangePaletteSizes(1.0f, 2.3f, 0.035f);
    fresh.ChangePaletteSizes(1.0f, 1.5f, k.thickness);
    EXPECT_EQ(fresh.RowCount(), k.rows) << "thickness " << k.thickness;
    EXPECT_NEAR(fresh.PaletteMoveDistance(), 1.3f, 1e-5f);
  }
}

TEST_F(ProductionLineTest, PerSecondEstimateCountsOpenPrintMachinesAndAtMostFourBands) {
  data.machines.pressMachineDatas[0][0].PressFrequency.assign(data.machines.pressMachineDatas[0][0].PressFrequency.size(), 2);
  data.machines.pressMachineDatas[0][0].PrintMachineDatas[0].PrintValues.assign(40, 10);
  data.machines.pressMachineDatas[0][0].PrintMachineDatas[1].PrintValues.assign(40, 20);
  data.machines.pressMachineDatas[0][0].PrintMachineDatas[1].UpgradeCosts.resize(40, 1);
  data.machines.pressMachineDatas[0][0].PrintMachineDatas[0].UpgradeCosts.resize(40, 1);
  Launch();
  OpenPress(0);
  Print(0, 0).SetLevel(0, false);
  Print(0, 1).OpenMachine();
  Print(0, 1).SetLevel(0, false);
  auto& panel = Part<CurrencyPerSecondPanel>("Factory");
  struct Case {
    float spawnValue;
    int bands;
    bool speedOffer;
    float moneyPerSecond;
  };
  // At frequency 2 a press comes every 0.8 s, and the two open lanes print 10 + 20, so 30 / 0.8 =
  // 37.5. Three bands at 5 add 15 / 0.4 = 37.5, for 75. Five bands count as four and add 20 / 0.4
  // = 50, for 87.5; the speed offer halves both times and doubles the sum to 175.
  for (const Case& k : {Case{0, 1, false, 37.5f}, Case{5, 3, false, 75}, Case{5, 5, false, 87.5f}, Case{5, 5, true, 175}}) {
    Bands().MoneySpawnValue = k.spawnValue;
    Bands().MoneyRollCount = k.bands;
    if (k.speedOffer) RewardedSpeedOfferEnableEvent::Create().Send();
    panel.Calculate();
    EXPECT_FLOAT_EQ(panel.LastRates().money, k.moneyPerSecond) << k.spawnValue << " x " << k.bands << " bands";
    // The offline earnings have to use the same rate as the panel, so both are held to one
    // expected number.
    EXPECT_FLOAT_EQ(Vantor::GetSystem<OfflineEarningSystem>()->GetCurrecyMoneySecondsValue(), k.moneyPerSecond);
  }
}

}  // namespace
}  // namespace presswork
