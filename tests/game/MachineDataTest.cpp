/*
 * Checks the machine tables from the loader through to the system that uses them. The first tests
 * read the authored data through one shared, once-loaded copy and check its shape and which column
 * a currency reads. The next ones build small tables in code to pin down tier choice and reads
 * past a table's ends. Loader tests then change the authored JSON, write it to a fresh folder and
 * compare the exact error or the loaded tiers. The last test starts a small engine twice on one
 * folder, so the second run has to find what the first one saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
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
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/production/CurrenyUpgradeDatas.h"
#include "src/production/MachineData.h"
#include "src/production/MachineSystem.h"
#include "src/progression/MetaChangeLoadingWindowTemplate.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The function-local statics load the tables at the first call and hand the same object to later
// callers, so addresses taken from it can be compared. The error check runs on every call, so each
// test that uses a failed load reports the loader's message itself.
const MachineData& Authored() {
  static const MachineDataResult r = LoadMachineData(DefaultDataRoot());
  EXPECT_EQ(r.error, "");
  // A failed load yields empty tables instead of dereferencing a missing result. Tests that index
  // the vectors directly therefore have to assert the machine count first.
  static const MachineData data = r.data ? *r.data : MachineData{};
  return data;
}

// Walks the authored tables from currency column to press machine to lane to level. Sizes that
// later indexing depends on use ASSERT, which ends the test; the balance rules use EXPECT, so one
// run lists all the values that break them.
TEST(MachineDataTest, AuthoredTablesHaveTheShapeTheFloorNeeds) {
  const MachineData& data = Authored();
  ASSERT_EQ(data.PressMachineCount(), kPressMachineCount);
  for (int column = 0; column < kMachineCurrencyCount; ++column) {
    ASSERT_EQ(data.pressMachineDatas[column].size(), static_cast<size_t>(kPressMachineCount));
    ASSERT_EQ(data.rewardedBehaviourDatas[column].size(), static_cast<size_t>(kPressMachineCount));
    // Starts below zero because the comparison is strict and the first machine may cost 0, as it
    // does for Money.
    float previousUnlock = -1;
    for (const PressMachineData& press : data.pressMachineDatas[column]) {
      // Each machine further along the floor costs more to open.
      EXPECT_GT(press.UnlockPrice(), previousUnlock) << "column " << column;
      previousUnlock = press.UnlockPrice();
      ASSERT_EQ(press.PrintMachineDatas.size(), static_cast<size_t>(kMachineLaneCount));
      // Both lists are indexed by the press machine's level, so a level without a price or without
      // a frequency shows here as a length mismatch.
      EXPECT_EQ(press.LevelUpgradeAmounts.size(), press.PressFrequency.size());
      for (const PrintMachineData& print : press.PrintMachineDatas) {
        ASSERT_EQ(print.UpgradeCosts.size(), print.PrintValues.size());
        // Every level is worth buying and costs between 5 and 16 % more than the one before.
        for (size_t n = 1; n < print.PrintValues.size(); ++n) EXPECT_GT(print.PrintValues[n], print.PrintValues[n - 1]);
        // Starts at 2 so the first ratio is entry 2 over entry 1. Entry 0 is not used as a
        // divisor, and level 1, the first one bought, has no earlier price to be compared with.
        for (size_t n = 2; n < print.UpgradeCosts.size(); ++n) {
          // For example, a step from 100 to 110 gives 1.1 and passes, while 100 to 120 gives 1.2
          // and fails the upper bound.
          const float growth = print.UpgradeCosts[n] / print.UpgradeCosts[n - 1];
          EXPECT_GE(growth, 1.05f) << "column " << column << " level " << n;
          EXPECT_LE(growth, 1.16f) << "column " << column << " level " << n;
        }
      }
    }
  }
  // The first press machine stands open, and the smallest start balance (Crypto 10) buys its
  // first lane's first level within seconds.
  EXPECT_EQ(data.PressMachine(CurrencyType::Money, 0).UnlockPrice(), 0);
  // UpgradeCost(1) is the price of going from level 0 to level 1; with a start balance of 10, a
  // limit of 20 leaves at most 10 to earn.
  EXPECT_LE(data.PrintMachine(CurrencyType::Crypto, 0, 0).UpgradeCost(1), 20);
  // The gold lane costs more than every band before it; each turn costs more than the last.
  EXPECT_GT(data.bandsManagerUpgradeData.UnlockPrice(kGoldLane), data.bandsManagerUpgradeData.UnlockPrice(3));
  EXPECT_LT(data.CurrencyTurnPrice(CurrencyType::Money), data.CurrencyTurnPrice(CurrencyType::Crypto));
  EXPECT_LT(data.CurrencyTurnPrice(CurrencyType::Crypto), data.CurrencyTurnPrice(CurrencyType::ThirdCurrency));
  for (const CurrenyUpgradeDatas& tiers : data.sheetTiers) {
    EXPECT_GE(tiers.upgradeDatas.size(), 4u);
    EXPECT_LE(tiers.upgradeDatas.size(), 6u);
  }
}

// Compares addresses, not values, so a lookup that lands in another column fails even if the two
// entries happen to hold equal numbers.
TEST(MachineDataTest, EachCurrencyReadsItsOwnColumn) {
  const MachineData& data = Authored();
  ASSERT_EQ(data.PressMachineCount(), kPressMachineCount);
  struct Case {
    CurrencyType active;
    size_t column;  // of the machine tables and turn prices
    // Index into sheetTiers, kept apart from the column because the two differ for gold: the four
    // gold kinds read machine column 0 but share tier list 4. Trophy falls back to 0 in both.
    size_t tiers;
  };
  for (const Case& c : {Case{CurrencyType::Money, 0, 0}, Case{CurrencyType::Crypto, 1, 1},
                        Case{CurrencyType::ThirdCurrency, 2, 2}, Case{CurrencyType::FourthCurrency, 3, 3},
                        Case{CurrencyType::Gold, 0, 4}, Case{CurrencyType::GoldCrypto, 0, 4},
                        Case{CurrencyType::ThirdGold, 0, 4}, Case{CurrencyType::FourthGold, 0, 4},
                        Case{CurrencyType::Trophy, 0, 0}}) {
    SCOPED_TRACE(CurrencyTypeName(c.active));
    // Index 9 is valid because the machine count was asserted above. A machine and lane away from
    // 0 also catch a lookup that ignores its index arguments.
    const PressMachineData& expected = data.pressMachineDatas[c.column][9];
    EXPECT_EQ(&data.PressMachine(c.active, 9), &expected);
    EXPECT_EQ(&data.PrintMachine(c.active, 9, 3), &expected.PrintMachineDatas[3]);
    EXPECT_EQ(&data.SheetTiers(c.active), &data.sheetTiers[c.tiers]);
    // The last currency has no turn: no balance reaches its price.
    EXPECT_EQ(data.CurrencyTurnPrice(c.active),
              c.column < data.currencyTurnPrices.size() ? data.currencyTurnPrices[c.column]
                                                        : std::numeric_limits<float>::max());
  }
  // The columns really differ, so reading the wrong one would show.
  EXPECT_NE(data.PrintMachine(CurrencyType::Money, 9, 0).PrintValue(0),
            data.PrintMachine(CurrencyType::Crypto, 9, 0).PrintValue(0));
  // The gold kinds expect Money's price through column 0, so this difference is what makes a
  // mix-up between the first two columns visible.
  EXPECT_NE(data.CurrencyTurnPrice(CurrencyType::Money), data.CurrencyTurnPrice(CurrencyType::Crypto));
  EXPECT_NE(data.SheetTiers(CurrencyType::Money).GetDataByAmount(0)._material,
            data.SheetTiers(CurrencyType::Gold).GetDataByAmount(0)._material);
}

// Puts the same name in all three text fields, so comparing _material is enough to tell which tier
// was answered.
CurrenyUpgradeData Tier(float amount, const char* name) { return {amount, name, name, name}; }

// Runs the same amounts against every listing order of three tiers, with and without SortTiers.
// The answer is the tier with the smallest threshold that is not below the amount; when there is
// none, it is the last tier as listed.
TEST(MachineDataTest, ATierCoversAmountsUpToItsThresholdInAnyAuthoredOrder) {
  std::vector<CurrenyUpgradeData> listed = {Tier(10, "ten"), Tier(100, "hundred"), Tier(1000, "thousand")};
  struct Case {
    float amount;
    const char* material;  // nullptr: the last tier as listed
  };
  // Thresholds are inclusive: 10 still answers "ten", while 10.5 moves on to "hundred". 5000
  // exceeds all three thresholds, and NaN compares false with any of them, so both end at the last
  // listed tier.
  const Case cases[] = {{0, "ten"},           {10, "ten"},       {10.5f, "hundred"},
                        {100, "hundred"},     {999, "thousand"}, {1000, "thousand"},
                        {5000, nullptr},      {-3, "ten"},       {std::numeric_limits<float>::quiet_NaN(), nullptr}};
  // next_permutation stops after the highest order, so the walk has to begin at the lowest one to
  // cover all 3! = 6 orders. Both calls need the same comparison.
  std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a._amount < b._amount; });
  do {
    // Sorted at load and made in code without sorting, the answers are the same.
    for (const bool sorted : {true, false}) {
      // Built anew for each pass, so the index made by SortTiers in the sorted pass cannot carry
      // over into the unsorted one.
      CurrenyUpgradeDatas tiers{listed, {}};
      if (sorted) tiers.SortTiers();
      for (const Case& c : cases) {
        // The fallback depends on the listing, not on the size of the threshold: listed as 1000,
        // 10, 100, the amount 5000 answers "hundred".
        const std::string expected = c.material ? c.material : listed.back()._material;
        EXPECT_EQ(tiers.GetDataByAmount(c.amount)._material, expected)
            << "amount " << c.amount << (sorted ? " sorted" : " unsorted") << ", listed first "
            << listed.front()._material;
      }
      // SortTiers must leave upgradeDatas as it was, since the fallback for amounts past every
      // threshold is defined by the listed order.
      EXPECT_EQ(tiers.upgradeDatas.front()._material, listed.front()._material) << "the authored order stays";
    }
  } while (std::next_permutation(listed.begin(), listed.end(),
                                 [](const auto& a, const auto& b) { return a._amount < b._amount; }));

  // Equal thresholds: the first listed of them.
  CurrenyUpgradeDatas equal{{Tier(100, "first"), Tier(10, "low"), Tier(100, "second")}, {}};
  // 50 is above "low" at 10, which leaves two tiers tied at 100.
  EXPECT_EQ(equal.GetDataByAmount(50)._material, "first");
  // The same question is asked again after sorting, so the sort has to keep tied tiers in their
  // listed order.
  equal.SortTiers();
  EXPECT_EQ(equal.GetDataByAmount(50)._material, "first");
  EXPECT_EQ(CurrenyUpgradeDatas{}.GetDataByAmount(5)._material, "") << "no tiers: an empty look";
}

// Uses tables small enough to check by hand and asks for levels below, inside and beyond them.
// Out-of-range reads are part of the contract here: they clamp to an end of the table.
TEST(MachineDataTest, ReadsOutsideATableAnswerItsNearestEntry) {
  PressMachineData press;
  press.PressFrequency = {8, 6, 4};
  press.LevelUpgradeAmounts = {0, 50, 70};
  // The lanes differ in length on purpose: lane 0 has levels 0 to 2, lane 1 has levels 0 and 1.
  press.PrintMachineDatas = {PrintMachineData{{1, 2, 3}, {10, 20, 30}}, PrintMachineData{{5, 6}, {40, 50}}};
  // The list starts with band 1, because band 0 is open from the start. UnlockPrice(2) therefore
  // reads entry 1, which is 400, and band 0 or lower costs 0.
  BandsManagerUpgradeData bands{{50, 400, 3000, 9000}};
  struct Case {
    // Serves both as a machine level and as a band number, so one row covers all four lookups.
    int32_t level;
    int32_t frequency;
    float amount;
    float value;
    float band;
  };
  // Level 2 is the last machine level, so 3, 4 and 99 repeat its values 4, 70 and 3. The bands run
  // on to number 4, so their price still rises to 9000 before it stays there.
  for (const Case& c : {Case{-3, 8, 0, 1, 0}, Case{0, 8, 0, 1, 0}, Case{2, 4, 70, 3, 400}, Case{3, 4, 70, 3, 3000},
                        Case{4, 4, 70, 3, 9000}, Case{99, 4, 70, 3, 9000}}) {
    EXPECT_EQ(press.Frequency(c.level), c.frequency) << c.level;
    EXPECT_EQ(press.LevelUpgradeAmount(c.level), c.amount) << c.level;
    EXPECT_EQ(press.PrintMachine(0).PrintValue(c.level), c.value) << c.level;
    EXPECT_EQ(bands.UnlockPrice(c.level), c.band) << c.level;
  }
  // Lane 7 clamps to the last lane, index 1; comparing addresses proves it is that entry and not a
  // copy.
  EXPECT_EQ(&press.PrintMachine(7), &press.PrintMachineDatas[1]);
  // MaxLevel is the last valid index, one less than the number of entries, so two entries give 1.
  EXPECT_EQ(press.PrintMachine(1).MaxLevel(), 1);
  // Empty data (a system made without tables) reads zeros instead of leaving the tables.
  const MachineData empty;
  // These lookups return references, so with empty tables they still need a real default entry to
  // refer to, whose own reads then give 0.
  EXPECT_EQ(empty.PressMachine(CurrencyType::Crypto, 3).Frequency(2), 0);
  EXPECT_EQ(empty.PrintMachine(CurrencyType::Money, 0, 0).UpgradeCost(1), 0);
  EXPECT_EQ(empty.PrintMachineEarningSeconds(CurrencyType::Money, 0, 0), 0);
  EXPECT_EQ(empty.bandsManagerUpgradeData.UnlockPrice(2), 0);
  EXPECT_EQ(empty.SheetTiers(CurrencyType::ThirdGold).GetDataByAmount(1)._amount, 0);
}

// Makes one change per case to the authored JSON and expects the loader to refuse the file with an
// exact message. The counts in those messages come from the authored file, so changing its number
// of machines or levels means updating the expected texts too.
TEST(MachineDataTest, BadFilesNameTheFileAndTheField) {
  std::ifstream in(DefaultDataRoot() + "/economy/Machines.json");
  // Starting from a file that loads means the changed field is the one thing that can be refused.
  // Parsing throws if the file cannot be read, which fails the test before any case runs.
  const Json authored = Json::parse(in);
  const std::string folder = test::FreshTestFolder("machines-bad");
  const std::string path = folder + "/Machines.json";
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    // The text after the file path; the path and ": " are put in front when it is compared.
    std::string error;
  };
  // Money is measured against the floor ("needs 15 or more") and the other currencies against
  // Money ("needs 15"), so the two short-list cases expect different wording. Indexes in the
  // messages count from 0 and match those used in the change.
  const std::vector<Case> cases = {
      {"missing currency", [](Json& j) { j["pressMachineDatas"].erase("Crypto"); },
       "pressMachineDatas.Crypto: is missing"},
      {"unknown currency", [](Json& j) { j["pressMachineDatas"]["Gold"] = Json::array(); },
       "pressMachineDatas.Gold: is not a production currency"},
      {"fewer press machines than the floor", [](Json& j) { j["pressMachineDatas"]["Money"].erase(14); },
       "pressMachineDatas.Money: holds 14 press machines, needs 15 or more"},
      {"fewer press machines than Money", [](Json& j) { j["pressMachineDatas"]["FourthCurrency"].erase(3); },
       "pressMachineDatas.FourthCurrency: holds 14 press machines, needs 15"},
      {"short print table",
       [](Json& j) { j["pressMachineDatas"]["Money"][1]["PrintMachineDatas"][2]["PrintValues"] = {4}; },
       "pressMachineDatas.Money[1].PrintMachineDatas[2].PrintValues: holds 1 entries, needs at least 2"},
      {"print prices for other levels",
       [](Json& j) { j["pressMachineDatas"]["Crypto"][0]["PrintMachineDatas"][0]["UpgradeCosts"].erase(0); },
       "pressMachineDatas.Crypto[0].PrintMachineDatas[0].UpgradeCosts: holds 34 prices for 35 levels"},
      {"press prices for other levels",
       [](Json& j) { j["pressMachineDatas"]["Money"][12]["LevelUpgradeAmounts"].erase(5); },
       "pressMachineDatas.Money[12].LevelUpgradeAmounts: holds 5 prices for 6 levels"},
      {"wrong type", [](Json& j) { j["pressMachineDatas"]["ThirdCurrency"][2]["PressFrequency"][1] = "7"; },
       "pressMachineDatas.ThirdCurrency[2].PressFrequency[1]: must be a number"},
      {"fractional ticks", [](Json& j) { j["pressMachineDatas"]["Money"][0]["PressFrequency"][0] = 7.5; },
       "pressMachineDatas.Money[0].PressFrequency[0]: must be a whole number of ticks"},
      {"zero ticks", [](Json& j) { j["pressMachineDatas"]["Money"][0]["PressFrequency"][2] = 0; },
       "pressMachineDatas.Money[0].PressFrequency[2]: must be at least 1"},
      {"free level", [](Json& j) { j["pressMachineDatas"]["Money"][3]["LevelUpgradeAmounts"][4] = 0; },
       "pressMachineDatas.Money[3].LevelUpgradeAmounts[4]: must be at least 1"},
      {"lane missing", [](Json& j) { j["pressMachineDatas"]["Money"][0]["PrintMachineDatas"].erase(4); },
       "pressMachineDatas.Money[0].PrintMachineDatas: holds 4 print machines for 5 lanes"},
      {"table not a list", [](Json& j) { j["pressMachineDatas"]["Money"][0]["PrintMachineDatas"] = Json::object(); },
       "pressMachineDatas.Money[0].PrintMachineDatas: must be a list"},
      {"bands short", [](Json& j) { j["bandsManagerUpgradeData"]["upgradeAmounts"] = {50, 400, 3000}; },
       "bandsManagerUpgradeData.upgradeAmounts: holds 3 entries, needs at least 4"},
      {"a band too many",
       [](Json& j) { j["bandsManagerUpgradeData"]["upgradeAmounts"] = {50, 400, 3000, 9000, 20000}; },
       "bandsManagerUpgradeData.upgradeAmounts: holds 5 prices for 4 bands to open"},
      {"free band", [](Json& j) { j["bandsManagerUpgradeData"]["upgradeAmounts"][2] = 0.5; },
       "bandsManagerUpgradeData.upgradeAmounts[2]: must be at least 1"},
      {"bands missing", [](Json& j) { j.erase("bandsManagerUpgradeData"); }, "bandsManagerUpgradeData: is missing"},
      {"band 1 free", [](Json& j) { j["bandsManagerUpgradeData"]["upgradeAmounts"][0] = 0; },
       "bandsManagerUpgradeData.upgradeAmounts[0]: must be at least 1"},
      {"turn prices missing", [](Json& j) { j.erase("currencyTurnPrices"); }, "currencyTurnPrices: is missing"},
      {"a turn unpriced", [](Json& j) { j["currencyTurnPrices"].erase("Crypto"); },
       "currencyTurnPrices.Crypto: is missing"},
      {"a turn past the last currency", [](Json& j) { j["currencyTurnPrices"]["FourthCurrency"] = 5; },
       "currencyTurnPrices.FourthCurrency: has no next currency to turn to"},
      {"turn price as text", [](Json& j) { j["currencyTurnPrices"]["ThirdCurrency"] = "1e15"; },
       "currencyTurnPrices.ThirdCurrency: must be a number"},
      {"thresholds for fewer machines", [](Json& j) { j["machinesRewardedBehaviourData"]["Crypto"].erase(0); },
       "machinesRewardedBehaviourData.Crypto: holds 14 press machines, needs 15"},
      {"threshold missing",
       [](Json& j) { j["machinesRewardedBehaviourData"]["Money"][1].erase("_firstOpenWaitDuration"); },
       "machinesRewardedBehaviourData.Money[1]._firstOpenWaitDuration: is missing"},
      {"negative threshold",
       [](Json& j) {
         // Changes lane 3 of machine 0, so the expected message has to carry both indexes of the
         // nested path.
         j["machinesRewardedBehaviourData"]["Money"][0]["_printMachineRewardedBehaviourData"][3]["_earningSeconds"] =
             -1;
       },
       "machinesRewardedBehaviourData.Money[0]._printMachineRewardedBehaviourData[3]._earningSeconds: must not be "
       "negative"},
      {"tiers missing", [](Json& j) { j.erase("sheetTiers"); }, "sheetTiers: is missing"},
      {"gold tiers missing", [](Json& j) { j["sheetTiers"].erase("Gold"); }, "sheetTiers.Gold: is missing"},
      {"tiers of a gold sheet kind", [](Json& j) { j["sheetTiers"]["GoldCrypto"] = j["sheetTiers"]["Gold"]; },
       "sheetTiers.GoldCrypto: is not a sheet kind"},
      {"no tier", [](Json& j) { j["sheetTiers"]["Crypto"] = Json::array(); }, "sheetTiers.Crypto: holds no tier"},
      {"tier threshold as text", [](Json& j) { j["sheetTiers"]["FourthCurrency"][1]["_amount"] = "100"; },
       "sheetTiers.FourthCurrency[1]._amount: must be a number"},
      {"negative threshold", [](Json& j) { j["sheetTiers"]["Money"][0]["_amount"] = -1; },
       "sheetTiers.Money[0]._amount: must be at least 0"},
      {"material not a name", [](Json& j) { j["sheetTiers"]["Gold"][2]["_textMaterial"] = 3; },
       "sheetTiers.Gold[2]._textMaterial: must be a string"},
      {"tier not an object", [](Json& j) { j["sheetTiers"]["ThirdCurrency"][0] = 10; },
       "sheetTiers.ThirdCurrency[0]: must be an object"},
  };
  for (const Case& c : cases) {
    // A fresh copy per case keeps an earlier change from adding its own error to this one.
    Json j = authored;
    c.change(j);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. It also truncates what the previous case wrote to the same path.
    std::ofstream(path) << j.dump();
    const MachineDataResult r = LoadMachineDataFile(path);
    EXPECT_FALSE(r.data) << c.name;
    // Full equality, not a search for part of the text, so a wrong path, index or count fails as
    // well.
    EXPECT_EQ(r.error, path + ": " + c.error) << c.name;
  }
  // LoadMachineData takes a data root and adds economy/Machines.json itself, unlike
  // LoadMachineDataFile above, which is given the file.
  const MachineDataResult missing = LoadMachineData(folder + "/nowhere");
  EXPECT_FALSE(missing.data);
  // rfind with position 0 can match only at the start, so this is a prefix test; the reason after
  // "(file): " is left open.
  EXPECT_EQ(missing.error.rfind(folder + "/nowhere/economy/Machines.json: (file): ", 0), 0u) << missing.error;
  fs::remove_all(folder);
}

// Lists a high tier before a low one in the file, then checks that loading leaves that order alone
// and builds the sorted index beside it.
TEST(MachineDataTest, LoadedTiersKeepTheAuthoredOrderAndAreSortedOnce) {
  std::ifstream in(DefaultDataRoot() + "/economy/Machines.json");
  Json j = Json::parse(in);
  // Replaces the Crypto tiers with thresholds 1000 and 10, in descending order, so the listed and
  // the sorted order cannot be confused.
  j["sheetTiers"]["Crypto"] = Json::array({{{"_amount", 1000}, {"_material", "top"}, {"_additionalMeshMaterial", ""},
                                            {"_textMaterial", ""}},
                                           {{"_amount", 10}, {"_material", "low"}, {"_additionalMeshMaterial", ""},
                                            {"_textMaterial", ""}}});
  const std::string folder = test::FreshTestFolder("machines-tiers");
  std::ofstream(folder + "/Machines.json") << j.dump();
  const MachineDataResult r = LoadMachineDataFile(folder + "/Machines.json");
  // Removed before the assertion, which would otherwise leave the folder behind when it ends the
  // test. The loaded result no longer needs the file.
  fs::remove_all(folder);
  ASSERT_TRUE(r.data) << r.error;
  // Refers into r.data, so r has to outlive it.
  const CurrenyUpgradeDatas& tiers = r.data->SheetTiers(CurrencyType::Crypto);
  EXPECT_EQ(tiers.upgradeDatas[0]._material, "top");
  // Holds positions in upgradeDatas by rising threshold: entry 1 (10) first, then entry 0 (1000).
  EXPECT_EQ(tiers.sortedByAmount, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(tiers.GetDataByAmount(5)._material, "low");
  EXPECT_EQ(tiers.GetDataByAmount(5000)._material, "low") << "past every threshold: the last as authored";
}

// Thresholds with a mark: _earningSeconds = 1000 x column + 10 x press machine + lane, the press
// machine's upgrade seconds 100 + column, its first-open wait 200 + column.
MachineData MarkedThresholds() {
  // Fills the rewarded thresholds and leaves the other tables empty. Two machines per column are
  // enough to tell them apart and to let a higher number run past the end.
  MachineData data;
  for (size_t column = 0; column < data.rewardedBehaviourDatas.size(); ++column)
    for (int press = 0; press < 2; ++press) {
      PressMachineRewardedBehaviourData r;
      // The lane number stays below 10, so it cannot run into the machine's tens: column 1,
      // machine 1, lane 3 gives 1000 + 10 + 3 = 1013.
      for (int lane = 0; lane < kMachineLaneCount; ++lane)
        r._printMachineRewardedBehaviourData.push_back({static_cast<float>(1000 * column + 10 * press + lane)});
      r._pressMachineUpgradeEarningSeconds = static_cast<float>(100 + column);
      r._firstOpenWaitDuration = static_cast<float>(200 + column);
      data.rewardedBehaviourDatas[column].push_back(r);
    }
  return data;
}

// One run of the game with just the systems the machine system needs. The constructor returns with
// the scene loaded and one frame played, and the destructor quits the engine, so two runs on the
// same folder must not overlap.
struct Launch {
  // savedActive is the wallet's saved ordinal of the active currency (0 Money .. 3 FourthCurrency).
  Launch(const std::string& folder, int32_t savedActive, int32_t savedPressCount) {
    // The data path and the prefs are set before the scene loads, because the systems created
    // there start reading stored values straight away.
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    EconomyDataResult economy = LoadEconomyData(DefaultDataRoot());
    EXPECT_EQ(economy.error, "");
    // A constructor cannot use ASSERT, so a failed economy load is reported above and the run goes
    // on with empty data.
    const EconomyData wallet = economy.data ? *economy.data : EconomyData{};
    const MachineData machines = MarkedThresholds();
    // The scene builder captures by value, since the build list lives on in the engine after the
    // constructor's locals are gone.
    engine.Scenes().SetBuildList(
        {{"Scenes/Startup.scene", [=](engine::Scene& s) {
            // Vantor comes first because the systems added after it are looked up through it.
            engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
            engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
            AppSettings settings;
            settings.saveFormat = SaveFormat::JSON;
            systems.AddComponent<AppSystem>(settings);
            systems.AddComponent<SaveSystem>();
            SaveSystem& save = *Vantor::GetSystem<SaveSystem>();
            // Written after the save system exists and before the currency and machine systems are
            // added, so that those find the values when they load.
            save.Set<int32_t>("Vantor.CurrencySystem.ActiveCurrencyType", savedActive);
            // A negative count writes nothing and leaves whatever an earlier run stored in this
            // folder.
            if (savedPressCount >= 0)
              save.Set<int32_t>("Vantor.MachineSystemSaveKey.OpenedPressMachineCountKey", savedPressCount);
            systems.AddComponent<RemoteConfigurationSystem>();
            systems.AddComponent<WindowSystem>(std::vector<WindowTemplate>{MetaChangeLoadingWindowTemplate()});
            AddCurrencySystem(systems, wallet);
            AddMachineSystem(systems, machines);
          }}});
    engine.Scenes().LoadScene(0);
    engine.Frame(1.0 / 60);
  }
  ~Launch() { engine.Quit(); }
  // Valid while this Launch lives; a reference kept past its end would dangle.
  MachineSystem& Machines() { return *Vantor::GetSystem<MachineSystem>(); }
  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  // Destroyed after the destructor's body has run, so Quit still has a live engine to work on.
  engine::Engine engine;
};

// Starts with Crypto and two opened machines in the save, checks the thresholds before and after a
// turn, then relaunches on the same folder to see what was kept.
TEST(MachineSystemTest, CountsLoadFromTheSaveAndThresholdsFollowTheActiveCurrency) {
  const std::string folder = test::FreshTestFolder("machines-system");
  {
    Launch run(folder, /*saved Crypto*/ 1, 2);
    MachineSystem& m = run.Machines();
    EXPECT_EQ(m.OpenedPressMachineCount(), 2);
    EXPECT_EQ(m.OpenedPrintMachineCount(), 0);
    EXPECT_EQ(m.OpenedBandCount(), 0);
    EXPECT_EQ(m.GetIncomeOfferMultiplier(), 1);
    // Set away from its default of 1 so the second launch can show that it is not saved.
    m.SetIncomeOfferMultiplier(2);
    // Crypto is column 1, so machine 1 and lane 3 carry the mark 1000 + 10 + 3.
    EXPECT_EQ(m.GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(1, 3), 1013);
    EXPECT_EQ(m.GetPressMachineUpdateEarningSecondsToBeAbleToShowRewardedButton(1), 101);
    EXPECT_EQ(m.GetFirstOpenWaitDurationToBeAbleToShowRewardedButton(0), 201);
    // Past the authored machines and lanes the last entry answers.
    EXPECT_EQ(m.GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(5, 9), 1014);

    run.Wallet().TurnToThirdCurrency();
    // The same system object now answers from column 2, 2000 + 0 + 2, so the column is looked up
    // from the wallet's active currency at the call and not fixed at launch.
    EXPECT_EQ(m.GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(0, 2), 2002);
    EXPECT_EQ(m.OpenedPressMachineCount(), 2);  // lifetime counts survive a turn
  }
  {
    // The next launch keeps the counts but not the offer multiplier.
    Launch run(folder, /*saved ThirdCurrency*/ 2, -1);
    // This launch was given -1 and wrote no count, so the 2 can only come from what the first run
    // left on disk.
    EXPECT_EQ(run.Machines().OpenedPressMachineCount(), 2);
    EXPECT_EQ(run.Machines().GetIncomeOfferMultiplier(), 1);
  }
  // Runs after both blocks have closed, when no engine is using the folder any more.
  fs::remove_all(folder);
}

}  // namespace
}  // namespace presswork
