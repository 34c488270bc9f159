/*
 * Checks the upgrade levels, their price and value tables and the loader of those tables, with a
 * small scene instead of the whole game. Each launch builds the save, wallet and upgrade systems
 * in a set order and records the events they raise in a journal. Tests raise, buy or grant levels,
 * then compare values, balances and journal entries, and some save and launch again on the same
 * folder. The last tests write table files and check that each mistake is reported with its path,
 * field and reason.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"
#include "src/game/GameData.h"
#include "src/app/windows/WindowSystem.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/MenuUpgradeValues.h"
#include "src/progression/MetaChangeLoadingWindowTemplate.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using T = MenuUpgradeType;

// Tables whose every entry tells where it came from: value = 100 x column + level, price of level
// L = 10 x L. Money tables hold 5 levels, Crypto 8, the third currency 3 and the fourth 6.
constexpr size_t kLength[kMenuUpgradeCurrencyCount] = {5, 8, 3, 6};
// Every upgrade gets the same row, so a value tells its currency and level but not its upgrade. In
// the Crypto column (1), level 6 has the value 106 and the price 60.
MenuUpgradeData MarkedTables() {
  MenuUpgradeData data;
  for (auto& row : data.tables)
    for (size_t column = 0; column < row.size(); ++column)
      for (size_t level = 0; level < kLength[column]; ++level) {
        row[column].EarnUpgradeValues.push_back(static_cast<float>(100 * column + level));
        row[column].BuyButtonUpgradePriceValues.push_back(static_cast<float>(10 * level));
      }
  return data;
}

// Records the wallet payments and a few upgrade events in the order they arrive. The handlers are
// static functions, so they reach the journal of the running launch through `current`, and only
// one launch may be alive at a time.
struct Journal {
  std::vector<AddCurrencyEvent> adds;
  std::vector<std::string> lines;
  static Journal* current;
  static void Add(AddCurrencyEvent& e) { current->adds.push_back(e); }
  static void Zeroed(AllUpgradeValuesZeroedEvent&) { current->lines.push_back("zeroed"); }
  static void Offline(UpgradeMaxOfflineEarningEvent& e) {
    current->lines.push_back("offline " + std::to_string(static_cast<int>(e.EarningValue)));
  }
  static void ArmTweak(ArmTweakUpgradeEvent&) { current->lines.push_back("arm"); }
  static void TownSpeed(LivingTownWorkerSpeedIncreasedEvent&) { current->lines.push_back("town speed"); }
};
Journal* Journal::current = nullptr;

// One launch with the wallet and the menu upgrades; `presetLevel`, when given, is written under
// the arm tweak's key before the system loads.
struct Launch {
  // The journal and its handlers are in place before the scene loads, because the upgrade system
  // already reports the offline budget while it starts.
  explicit Launch(const std::string& folder, MenuUpgradeData tables, std::optional<int32_t> presetLevel = {}) {
    Journal::current = &journal;
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    EventManager::RegisterHandler<AddCurrencyEvent>(EventHandler<AddCurrencyEvent>(&Journal::Add));
    EventManager::RegisterHandler<AllUpgradeValuesZeroedEvent>(
        EventHandler<AllUpgradeValuesZeroedEvent>(&Journal::Zeroed));
    EventManager::RegisterHandler<UpgradeMaxOfflineEarningEvent>(
        EventHandler<UpgradeMaxOfflineEarningEvent>(&Journal::Offline));
    EventManager::RegisterHandler<ArmTweakUpgradeEvent>(EventHandler<ArmTweakUpgradeEvent>(&Journal::ArmTweak));
    EventManager::RegisterHandler<LivingTownWorkerSpeedIncreasedEvent>(
        EventHandler<LivingTownWorkerSpeedIncreasedEvent>(&Journal::TownSpeed));
    EconomyDataResult economy = LoadEconomyData(DefaultDataRoot());
    // An EXPECT, since an ASSERT cannot return from a constructor. The empty fallback lets the
    // launch go on after the failure is noted.
    EXPECT_EQ(economy.error, "");
    const EconomyData wallet = economy.data ? *economy.data : EconomyData{};
    // The tables and the preset are captured by value. Inside, the order matters: systems are
    // looked up through Vantor, so it comes first, and the save system has to exist before
    // anything is stored in it.
    engine.Scenes().SetBuildList({{"Scenes/Startup.scene", [wallet, tables, presetLevel](engine::Scene& s) {
                                     engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                     engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                                     AppSettings settings;
                                     settings.saveFormat = SaveFormat::JSON;
                                     systems.AddComponent<AppSystem>(settings);
                                     systems.AddComponent<SaveSystem>();
                                     // Written after the save system exists and before the upgrade
                                     // system is added, which then finds the level as if an
                                     // earlier run had saved it.
                                     if (presetLevel)
                                       Vantor::GetSystem<SaveSystem>()->Set<int32_t>(
                                           "Vantor.MenuUpgradeSystem.ArmTweakButtonIndex", *presetLevel);
                                     systems.AddComponent<RemoteConfigurationSystem>();
                                     systems.AddComponent<WindowSystem>(
                                         std::vector<WindowTemplate>{MetaChangeLoadingWindowTemplate()});
                                     AddCurrencySystem(systems, wallet);
                                     AddMenuUpgradeSystem(systems, tables);
                                   }}});
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
  }
  // Quitting comes first: a handler called while the engine shuts down still follows `current`.
  // Clearing it here also means that a second launch must not start before this one is gone.
  ~Launch() {
    engine.Quit();
    Journal::current = nullptr;
  }
  MenuUpgradeSystem& Upgrades() { return *Vantor::GetSystem<MenuUpgradeSystem>(); }
  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  SaveSystem& Save() { return *Vantor::GetSystem<SaveSystem>(); }
  // Declared before the engine and therefore destroyed after it, so the journal outlives whatever
  // could still report to it.
  Journal journal;
  engine::Engine engine;
};

class MenuUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test starts with an empty folder, so no saved level comes from another test.
    folder = test::FreshTestFolder("menu");
  }
  void TearDown() override { fs::remove_all(folder); }
  std::string folder;
};

// Shows that a turn to another currency switches every read to that currency's column and puts all
// levels back to 0. Arm tweak reads 3 on Money, then 100 on Crypto, 200 on the third and 300 on
// the fourth currency.
TEST_F(MenuUpgradeTest, EveryReadUsesTheActiveCurrencysTableAndATurnZeroesEveryLevel) {
  Launch run(folder, MarkedTables());
  MenuUpgradeSystem& u = run.Upgrades();
  for (int i = 0; i < 3; ++i) u.IncreaseMenuUpgradeIndex(T::ArmTweak);
  u.IncreaseMenuUpgradeIndex(T::LivingTownCheaperMaterials);
  EXPECT_EQ(u.ArmTweak_IncreaseValue(), 3);
  EXPECT_EQ(u.ArmTweak_UpgradeData().EarnUpgradeValues.size(), 5u);

  struct Step {
    // A pointer to the wallet's turn method, so one loop can make all three turns.
    void (CurrencySystem::*turn)();
    float firstValue;
    size_t length;
  };
  for (const Step& step : {Step{&CurrencySystem::TurnToCrypto, 100, 8}, Step{&CurrencySystem::TurnToThirdCurrency, 200, 3},
                           Step{&CurrencySystem::TurnToFourthCurrency, 300, 6}}) {
    // Emptied before each turn, so the comparison sees this turn's events alone. It also fixes
    // their order: the zeroing is told first, then the offline budget.
    run.journal.lines.clear();
    (run.Wallet().*step.turn)();
    // The offline budget goes back with the level, to the new table's first value.
    const std::string offline = "offline " + std::to_string(static_cast<int>(step.firstValue));
    EXPECT_EQ(run.journal.lines, (std::vector<std::string>{"zeroed", offline}));
    for (MenuUpgradeType type : kLeveledMenuUpgrades) EXPECT_EQ(u.StoredLevel(type), 0) << MenuUpgradeTypeName(type);
    EXPECT_EQ(u.ArmTweak_IncreaseValue(), step.firstValue);
    EXPECT_EQ(u.LivingTownCheaperMaterials_Value(), step.firstValue);
    EXPECT_EQ(u.UpgradeData(T::NewShoes).EarnUpgradeValues.size(), step.length);
    // Proves that the new column is read at level 1 too, for example 101 on Crypto, and leaves a
    // raised level for the next turn to reset.
    u.IncreaseMenuUpgradeIndex(T::ArmTweak);
    EXPECT_EQ(u.ArmTweak_IncreaseValue(), step.firstValue + 1);
  }
}

// Negative levels load as 0 and those past the end as 4, the last level. The two extremes of
// int32_t are included, and 0 and 4 show that a valid level is kept without a log line.
TEST_F(MenuUpgradeTest, ASavedLevelOutsideTheTableIsClampedOnLoadAndItsKeyLogged) {
  struct Case {
    int32_t saved, loaded;
  };
  // Money's arm tweak table holds levels 0..4; its value at level L is L.
  for (const Case& c : {Case{-1, 0}, Case{-5, 0}, Case{INT32_MIN, 0}, Case{5, 4}, Case{7, 4}, Case{INT32_MAX, 4},
                        Case{0, 0}, Case{4, 4}}) {
    SCOPED_TRACE("saved " + std::to_string(c.saved));
    // The previous case saved its mended level here, so the folder is emptied to let each case
    // begin from its preset alone.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Set up before the launch, because the message is written while the upgrade system loads.
    engine::test::LogRecorder log;
    Launch run(folder, MarkedTables(), c.saved);
    MenuUpgradeSystem& u = run.Upgrades();
    EXPECT_EQ(u.StoredLevel(T::ArmTweak), c.loaded);
    EXPECT_EQ(u.ArmTweak_IncreaseValue(), c.loaded);
    // Five upgrades are paid in the active currency. Arm tweak at level 4 has nothing left to buy,
    // so it drops out of the count.
    EXPECT_EQ(u.GetActiveCurrencyUpgradeCount(), c.loaded == 4 ? 4 : 5) << "the counts meet a level the table holds";
    EXPECT_EQ(log.Contains("Vantor.MenuUpgradeSystem.ArmTweakButtonIndex"), c.saved != c.loaded);
    run.Save().PersistData();
    EXPECT_EQ(*run.Save().Data().Find<int32_t>("Vantor.MenuUpgradeSystem.ArmTweakButtonIndex"), c.loaded)
        << "the next save holds the mended level";
  }
}

// Money's table ends at level 4, and six raises go past it. The value read then gives that of
// level 0 and resets the stored level; types that have no levels at all are simply refused.
TEST_F(MenuUpgradeTest, ALevelBeyondTheTableInPlayReadsAsZeroAndIsRewritten) {
  Launch run(folder, MarkedTables());
  MenuUpgradeSystem& u = run.Upgrades();

  // A level valid on Crypto's longer table is reset on Money's shorter one by the value read too.
  for (int i = 0; i < 6; ++i) u.IncreaseMenuUpgradeIndex(T::BetterMachineOil);
  EXPECT_EQ(u.BetterMachineOil_Value(), 0);
  // Checked after the value, because it is that read which writes the level back to 0.
  EXPECT_EQ(u.StoredLevel(T::BetterMachineOil), 0);

  // Two named types and two numbers outside the enumeration, none with a table. Raising them has
  // no effect, their level reads -1, their price 0, and a purchase fails.
  for (MenuUpgradeType none : {T::Blank, T::StorageArea, static_cast<MenuUpgradeType>(16),
                               static_cast<MenuUpgradeType>(-1)}) {
    u.IncreaseMenuUpgradeIndex(none);
    EXPECT_EQ(u.GetMenuUpgradeIndex(none), -1);
    EXPECT_EQ(u.NextPrice(none), 0);
    EXPECT_FALSE(u.BuyUpgrade(none));
  }
}

// Fractions are cut off, not rounded: 2.9 gives 2 and 3.99 gives 3, where rounding would give 3
// and 4.
TEST_F(MenuUpgradeTest, IntegerValuesTruncateTowardZero) {
  MenuUpgradeData data = MarkedTables();
  data.tables[MenuUpgradeSlot(T::ExtraWorker)][0].EarnUpgradeValues = {2.9f, 3.99f};
  // Replaced together with the values, so that the table keeps one price for each level.
  data.tables[MenuUpgradeSlot(T::ExtraWorker)][0].BuyButtonUpgradePriceValues = {0, 1};
  data.tables[MenuUpgradeSlot(T::JackedWorkers)][0].EarnUpgradeValues[0] = 1.5f;
  Launch run(folder, data);
  EXPECT_EQ(run.Upgrades().Worker_Value(), 2);
  EXPECT_EQ(run.Upgrades().WorkerCarryingCapacity_Value(), 1);
  run.Upgrades().IncreaseMenuUpgradeIndex(T::ExtraWorker);
  EXPECT_EQ(run.Upgrades().Worker_Value(), 3);
}

TEST(MenuUpgradeValuesTest, PercentagesActAsFactorsOrAsAmountsRoundedHalfToEven) {
  using namespace MenuUpgradeValues;
  EXPECT_FLOAT_EQ(IncreaseFactor(25), 1.25f);
  EXPECT_FLOAT_EQ(DecreaseFactor(40), 0.6f);
  struct Case {
    float percent, base, amount, increased, reduced;
  };
  // Each row holds percent, base, rounded amount, raised value and reduced price. For 7% of 50 the
  // amount 3.5 becomes 4, which gives 54 and 46.
  for (const Case& c : {Case{5, 50, 2, 52, 48},        // 2.5 rounds down to the even 2
                        Case{7, 50, 4, 54, 46},        // 3.5 rounds up to the even 4
                        Case{10, 25, 2, 27, 23},       // 2.5 again
                        Case{30, 5, 2, 7, 3},          // 1.5 -> 2
                        Case{90, 3, 3, 6, 1},          // 2.7 -> 3 would leave 0: the price stays at 1
                        Case{0, 1000, 0, 1000, 1000}}) {
    SCOPED_TRACE(std::to_string(c.percent) + "% of " + std::to_string(c.base));
    EXPECT_EQ(PercentAmount(c.percent, c.base), c.amount);
    EXPECT_EQ(IncreasedValue(c.base, c.percent), c.increased);
    EXPECT_EQ(ReducedPrice(c.base, c.percent), c.reduced);
  }
  // 15% off 10 seconds leaves 8.5. The remaining time is truncated, unlike the amounts above,
  // which are rounded.
  EXPECT_EQ(ShortenedSeconds(10, 15), 8) << "8.5 seconds truncate";
  EXPECT_EQ(ShortenedSeconds(59, 0), 59);
}

// An upgrade counts when the balance is at least the price of its next level, and one at its last
// level does not count. The active currency and gold are counted separately, and the meta index
// picks the gold list.
TEST_F(MenuUpgradeTest, AffordabilityCountsFollowTheBalanceTheLevelAndTheMetaLayer) {
  Launch run(folder, MarkedTables());
  MenuUpgradeSystem& u = run.Upgrades();
  CurrencySystem& w = run.Wallet();
  // The next price of every upgrade at level 0 is 10, at level L it is 10 x (L + 1).
  EXPECT_TRUE(MenuUpgradeSystem::Enable_Upgrade(0, u.ArmTweak_UpgradeData(), 10));
  EXPECT_FALSE(MenuUpgradeSystem::Enable_Upgrade(0, u.ArmTweak_UpgradeData(), 9.99));
  EXPECT_FALSE(MenuUpgradeSystem::Enable_Upgrade(4, u.ArmTweak_UpgradeData(), 1e9)) << "level 4 is the last";

  w.SetBalance(CurrencyType::Money, 25);
  EXPECT_EQ(u.GetActiveCurrencyUpgradeCount(), 5);
  u.IncreaseMenuUpgradeIndex(T::QualityPaper);
  u.IncreaseMenuUpgradeIndex(T::QualityPaper);  // next costs 30
  // Quality paper now costs 30 against a balance of 25, while the other four still cost 10.
  EXPECT_EQ(u.GetActiveCurrencyUpgradeCount(), 4);
  for (int i = 0; i < 4; ++i) u.IncreaseMenuUpgradeIndex(T::OfflineEarning);  // at its maximum
  w.SetBalance(CurrencyType::Money, 1e9);
  // With this balance quality paper is back in the count, so the missing fifth is offline earning
  // at its maximum.
  EXPECT_EQ(u.GetActiveCurrencyUpgradeCount(), 4) << "an upgrade at its maximum is never affordable";
  EXPECT_EQ(u.NextPrice(T::OfflineEarning), 0);
  EXPECT_TRUE(u.IsAtMaximum(T::OfflineEarning));

  w.SetBalance(CurrencyType::Gold, 10);
  EXPECT_EQ(u.GetGoldUpgradeCount(), 5) << "warehouse";
  u.IncreaseMenuUpgradeIndex(T::SmartBoxes);
  // Smart boxes at level 1 ask for 20 and the balance is 10. The town's count below is not touched
  // by this, as it has four upgrades of its own.
  EXPECT_EQ(u.GetGoldUpgradeCount(), 4);
  Vantor::Instance()->SetMetaIndex(1);
  EXPECT_EQ(u.GetGoldUpgradeCount(), 4) << "the four town upgrades";
  u.IncreaseMenuUpgradeIndex(T::LivingTownWorkerCount);
  EXPECT_EQ(u.GetGoldUpgradeCount(), 3);
  w.SetBalance(CurrencyType::Gold, 0);
  EXPECT_EQ(u.GetGoldUpgradeCount(), 0);

  w.TurnToCrypto();
  w.SetBalance(CurrencyType::Money, 1e9);
  w.SetBalance(CurrencyType::Crypto, 15);
  // The turn put all levels back to 0, so the five Crypto prices are 10 each and the balance of 15
  // covers any one of them. Each upgrade is compared with the full balance, not with what the
  // others would leave.
  EXPECT_EQ(u.GetActiveCurrencyUpgradeCount(), 5) << "counted against the active currency";
}

// Levels 0 to 4 are handed out in turn over the fourteen upgrades. All fit Money's five levels, so
// loading has no reason to clamp and every number must come back unchanged.
TEST_F(MenuUpgradeTest, LevelsRoundTripThroughTheSaveFile) {
  {
    // Kept in a block of its own, so this launch has ended before the next one opens the same
    // folder and takes over the journal.
    Launch run(folder, MarkedTables());
    int n = 0;
    for (MenuUpgradeType type : kLeveledMenuUpgrades) {
      for (int i = 0; i < n % 5; ++i) run.Upgrades().IncreaseMenuUpgradeIndex(type);
      ++n;
    }
    run.Save().PersistData();
  }
  Launch again(folder, MarkedTables());
  int n = 0;
  for (MenuUpgradeType type : kLeveledMenuUpgrades) {
    EXPECT_EQ(again.Upgrades().GetMenuUpgradeIndex(type), n % 5) << MenuUpgradeTypeName(type);
    ++n;
  }
  const SaveData& d = again.Save().Data();
  // The keys are spelled out because files already saved depend on them: renaming one would lose
  // the level stored under it.
  ASSERT_NE(d.Find<int32_t>("Vantor.MenuUpgradeSystem.NewShoesButtonIndex"), nullptr);
  EXPECT_EQ(*d.Find<int32_t>("Vantor.MenuUpgradeSystem.NewShoesButtonIndex"), 4);
  EXPECT_EQ(*d.Find<int32_t>("Vantor.MenuUpgradeSystem.LivingTownCheaperMaterialsButtonIndex"), 3);
  // The storage area has no levels, so nothing is written for it.
  EXPECT_EQ(d.Find<int32_t>("Vantor.MenuUpgradeSystem.StorageAreaButtonIndex"), nullptr);

  std::vector<MenuUpgradeLevel> levels = MenuUpgradeLevels(again.Upgrades());
  ASSERT_EQ(levels.size(), 14u);
  EXPECT_EQ(levels[3].name, "ArmTweak");
  EXPECT_EQ(levels[3].level, 3);
  EXPECT_EQ(levels[3].maximum, 4);
}

// Follows one wallet through purchases and grants: a purchase takes the next price and raises the
// level, a grant raises it for free, and both are refused at the maximum. The upgrade decides
// between the active currency and gold.
TEST_F(MenuUpgradeTest, PurchasesPayInTheTabsCurrencyWithTheTypesReason) {
  Launch run(folder, MarkedTables());
  MenuUpgradeSystem& u = run.Upgrades();
  CurrencySystem& w = run.Wallet();
  w.SetBalance(CurrencyType::Money, 15);
  w.SetBalance(CurrencyType::Gold, 100);
  EXPECT_EQ(run.journal.lines, std::vector<std::string>{"offline 0"}) << "the saved level's budget, told at the start";
  run.journal.lines.clear();

  EXPECT_TRUE(u.BuyUpgrade(T::OfflineEarning));
  EXPECT_EQ(w.GetMoneyCurrency()->Currency(), 5);
  ASSERT_EQ(run.journal.adds.size(), 1u);
  EXPECT_EQ(run.journal.adds[0].addAmount, -10);
  EXPECT_EQ(run.journal.adds[0].senderType, CurrencySenderType::MenuUpgrade_OfflineEarning_Spend);
  EXPECT_EQ(run.journal.lines, std::vector<std::string>{"offline 1"}) << "carries the new level's value";
  // The refusal leaves the level alone, as the next check shows, so payment and raise happen
  // together or not at all.
  EXPECT_FALSE(u.BuyUpgrade(T::ArmTweak)) << "5 does not pay 10";
  EXPECT_EQ(u.StoredLevel(T::ArmTweak), 0);

  run.journal.adds.clear();
  run.journal.lines.clear();
  EXPECT_TRUE(u.BuyUpgrade(T::LivingTownWorkerSpeed));
  EXPECT_TRUE(u.BuyUpgrade(T::LivingTownWorkerCount));
  // Two purchases at 10 each take the 100 down to 80, even though only one of them is announced as
  // a payment.
  EXPECT_EQ(w.GetGoldCurrency()->Currency(), 80) << "gold pays the gold tab";
  EXPECT_EQ(w.GetMoneyCurrency()->Currency(), 5);
  ASSERT_EQ(run.journal.adds.size(), 1u) << "the town worker speed is paid without a reason, so no wallet event";
  EXPECT_EQ(run.journal.adds[0].senderType, CurrencySenderType::MenuUpgrade_JackedWorker_Spend);
  EXPECT_EQ(run.journal.lines, std::vector<std::string>{"town speed"});

  // Starts at -1, which no table holds, so the 1 below can only come from the signal raised by the
  // grant.
  float spawnValue = -1;
  u.OnMoneySpawnValueUpgraded.Connect([&](float v) { spawnValue = v; });
  EXPECT_TRUE(u.GrantUpgrade(T::QualityPaper));
  EXPECT_EQ(spawnValue, 1);
  EXPECT_EQ(w.GetMoneyCurrency()->Currency(), 5) << "a rewarded purchase takes nothing";

  for (int i = 0; i < 3; ++i) EXPECT_TRUE(u.GrantUpgrade(T::ArmTweak));
  run.journal.adds.clear();
  EXPECT_TRUE(u.GrantUpgrade(T::ArmTweak));
  EXPECT_TRUE(u.IsAtMaximum(T::ArmTweak));
  // Enough money for any price in the table, so the refusals below can only be due to the maximum.
  w.SetBalance(CurrencyType::Money, 1000);
  EXPECT_FALSE(u.BuyUpgrade(T::ArmTweak));
  EXPECT_FALSE(u.GrantUpgrade(T::ArmTweak));
  EXPECT_EQ(u.StoredLevel(T::ArmTweak), 4) << "at the maximum nothing is raised";
  EXPECT_EQ(w.GetMoneyCurrency()->Currency(), 1000) << "and nothing is taken";
  EXPECT_TRUE(run.journal.adds.empty());

  w.TurnToCrypto();
  w.SetBalance(CurrencyType::Crypto, 10);
  // The turn reset arm tweak from 4 to 0, so it can be bought again, and its price of 10 uses up
  // the whole Crypto balance.
  EXPECT_TRUE(u.BuyUpgrade(T::ArmTweak));
  EXPECT_EQ(w.GetCryptoCurrency()->Currency(), 0) << "the money tab pays in the active currency";
  EXPECT_EQ(w.GetMoneyCurrency()->Currency(), 1000);
}

// ---------------------------------------------------------------- authored file

// A complete file of three-level tables; `change` replaces a table's text, or drops it when empty.
std::string TablesFile(const std::map<std::string, std::string>& change = {}) {
  std::string text = "{\"tables\": {";
  bool first = true;
  auto add = [&](const std::string& name, const std::string& body) {
    text += (first ? "" : ",") + ("\"" + name + "\": " + body);
    first = false;
  };
  // Goes through every upgrade and currency and asks for the table's name, so the file stays
  // complete when upgrades are added. An entry in `change` takes the place of the default text,
  // and an empty one leaves the table out.
  for (int slot = 0; slot < kLeveledMenuUpgradeCount; ++slot)
    for (int column = 0; column < kMenuUpgradeCurrencyCount; ++column) {
      const std::string name = MenuUpgradeTableName(slot, column);
      const auto it = change.find(name);
      if (it == change.end())
        add(name, "{\"EarnUpgradeValues\": [0, 1, 2], \"BuyButtonUpgradePriceValues\": [0, 5, 6]}");
      else if (!it->second.empty())
        add(name, it->second);
    }
  // Adds names that the loop above never asks for. Such a name has to match this condition,
  // otherwise its entry in `change` is ignored.
  for (const auto& [name, body] : change)
    if (name.find("_B") != std::string::npos || name == "surplus") add(name, body);
  return text + "}}";
}

// Checks the tables shipped with the game: at least a start value and one level to buy, and one
// price for each value.
TEST_F(MenuUpgradeTest, AuthoredTablesLoadAndServeEveryUpgrade) {
  MenuUpgradeDataResult r = LoadMenuUpgradeData(DefaultDataRoot());
  ASSERT_EQ(r.error, "");
  for (const auto& row : r.data->tables)
    for (const MenuUpgradeButtonData& t : row) {
      ASSERT_GE(t.EarnUpgradeValues.size(), 2u);
      EXPECT_EQ(t.BuyButtonUpgradePriceValues.size(), t.EarnUpgradeValues.size());
    }
  // The column's suffix is not the same for every upgrade: column 1 ends in Crypto here but in
  // SecondCurrency for the town upgrades.
  EXPECT_EQ(MenuUpgradeTableName(0, 1), "offlineEarning_UpgradeData_Crypto");
  EXPECT_EQ(MenuUpgradeTableName(10, 1), "_livingTownWorkerSpeed_UpgradeData_SecondCurrency");
  EXPECT_EQ(MenuUpgradeTableName(13, 3), "_livingTownCheaperMaterials_UpgradeData_FourthCurrency");
}

// Each case writes one file and loads it. The message must be the path, the field and the reason,
// and after an error there must be no data, so a half-read table cannot get through.
TEST_F(MenuUpgradeTest, ABadFileNamesThePathTheFieldAndTheReason) {
  const std::string path = folder + "/MenuUpgrades.json";
  const std::string good = "{\"EarnUpgradeValues\": [0, 1, 2], \"BuyButtonUpgradePriceValues\": [0, 5, 6]}";
  struct Case {
    std::string text;
    std::string error;  // empty: loads
  };
  // A name ending in _B is accepted in place of the Crypto table but not beside it. Prices have to
  // be at least 1 from level 1 on, while the start price may be 0, and sustainable machines must
  // stay below 100 because their value is a percentage taken off.
  const std::vector<Case> cases = {
      {TablesFile(), ""},
      {TablesFile({{"armTweak_UpgradeData_Crypto", ""}, {"armTweak_UpgradeData_B", good}}), ""},
      {"[1]", "(file): must hold a JSON object"},
      {"{}", "tables: is missing"},
      {TablesFile({{"newShoes_UpgradeData_ThirdCurrency", ""}}), "tables.newShoes_UpgradeData_ThirdCurrency: is missing"},
      {TablesFile({{"surplus", good}}), "tables.surplus: is not a menu upgrade table"},
      {TablesFile({{"armTweak_UpgradeData_B", good}}), "tables.armTweak_UpgradeData_B: repeats armTweak_UpgradeData_Crypto"},
      {TablesFile({{"qualityPaper_UpgradeData", "{\"EarnUpgradeValues\": [0, 1, 2], \"BuyButtonUpgradePriceValues\": [0, 5]}"}}),
       "tables.qualityPaper_UpgradeData.BuyButtonUpgradePriceValues: holds 2 prices for 3 levels"},
      {TablesFile({{"smartBoxes_UpgradeData", "{\"EarnUpgradeValues\": [3], \"BuyButtonUpgradePriceValues\": [0]}"}}),
       "tables.smartBoxes_UpgradeData.EarnUpgradeValues: needs the start value and at least one level to buy"},
      {TablesFile({{"extraWorker_UpgradeData", "{\"EarnUpgradeValues\": [1, \"2\"], \"BuyButtonUpgradePriceValues\": [0, 5]}"}}),
       "tables.extraWorker_UpgradeData.EarnUpgradeValues[1]: must be a number"},
      {TablesFile({{"extraWorker_UpgradeData", "{\"EarnUpgradeValues\": 1, \"BuyButtonUpgradePriceValues\": [0, 5]}"}}),
       "tables.extraWorker_UpgradeData.EarnUpgradeValues: must be a list of numbers"},
      {TablesFile({{"_livingTownWorkerCount_UpgradeData_SecondCurrency", "{\"EarnUpgradeValues\": [1, 2]}"}}),
       "tables._livingTownWorkerCount_UpgradeData_SecondCurrency.BuyButtonUpgradePriceValues: is missing"},
      {TablesFile({{"armTweak_UpgradeData", "{\"EarnUpgradeValues\": [0, 5], \"BuyButtonUpgradePriceValues\": [0, 0]}"}}),
       "tables.armTweak_UpgradeData.BuyButtonUpgradePriceValues[1]: must be at least 1"},
      {TablesFile({{"sustainableMachines_UpgradeData", "{\"EarnUpgradeValues\": [0, 100], \"BuyButtonUpgradePriceValues\": [0, 5]}"}}),
       "tables.sustainableMachines_UpgradeData.EarnUpgradeValues[1]: must be below 100 (a percentage off)"},
      {TablesFile({{"newShoes_UpgradeData", "[]"}}), "tables.newShoes_UpgradeData: must be an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The stream is a temporary that closes at the end of this statement, so the text is
    // completely on disk before the loader opens the file.
    std::ofstream(path, std::ios::trunc) << c.text;
    MenuUpgradeDataResult r = LoadMenuUpgradeDataFile(path);
    if (c.error.empty()) {
      EXPECT_EQ(r.error, "");
      EXPECT_TRUE(r.data.has_value());
    } else {
      EXPECT_EQ(r.error, path + ": " + c.error);
      EXPECT_FALSE(r.data.has_value());
    }
  }
  // A file that does not exist gives a result without data.
  EXPECT_EQ(LoadMenuUpgradeDataFile(folder + "/none.json").data.has_value(), false);
}

}  // namespace
}  // namespace presswork
