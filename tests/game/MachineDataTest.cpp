#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"
#include "src/app/GameData.h"
#include "src/app/windows/WindowSystem.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/production/MachineData.h"
#include "src/production/MachineSystem.h"
#include "src/progression/MetaChangeLoadingWindowTemplate.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const MachineData& Authored() {
  static const MachineDataResult r = LoadMachineData(DefaultDataRoot());
  EXPECT_EQ(r.error, "");
  static const MachineData data = r.data ? *r.data : MachineData{};
  return data;
}

std::string TempFolder(const char* what) {
  const fs::path folder =
      fs::temp_directory_path() / (std::string("presswork-machines-") + what + "-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder.string();
}

TEST(MachineDataTest, AuthoredTablesHaveTheShapeTheFloorNeeds) {
  const MachineData& data = Authored();
  ASSERT_EQ(data.PressMachineCount(), 4);
  for (int column = 0; column < kMachineCurrencyCount; ++column) {
    ASSERT_EQ(data.pressMachineDatas[column].size(), 4u);
    ASSERT_EQ(data.rewardedBehaviourDatas[column].size(), 4u);
    for (const PressMachineData& press : data.pressMachineDatas[column]) {
      ASSERT_EQ(press.PrintMachineDatas.size(), static_cast<size_t>(kMachineLaneCount));
      EXPECT_EQ(press.LevelUpgradeAmounts.size(), press.PressFrequency.size());
      for (const PrintMachineData& print : press.PrintMachineDatas) {
        ASSERT_EQ(print.UpgradeCosts.size(), print.PrintValues.size());
        // Every level is worth buying and costs between 7 and 15 % more than the one before.
        for (size_t n = 1; n < print.PrintValues.size(); ++n) EXPECT_GT(print.PrintValues[n], print.PrintValues[n - 1]);
        for (size_t n = 2; n < print.UpgradeCosts.size(); ++n) {
          const float growth = print.UpgradeCosts[n] / print.UpgradeCosts[n - 1];
          EXPECT_GE(growth, 1.065f) << "column " << column << " level " << n;
          EXPECT_LE(growth, 1.155f) << "column " << column << " level " << n;
        }
      }
    }
  }
  // The first press machine stands open, and the start balance (Money 200) buys its first print
  // machine at once.
  EXPECT_EQ(data.PressMachine(CurrencyType::Money, 0).UnlockPrice(), 0);
  EXPECT_LE(data.PrintMachine(CurrencyType::Money, 0, 0).UnlockPrice(), 200);
  EXPECT_GE(data.bandsManagerUpgradeData.upgradeAmounts.size(), static_cast<size_t>(kBandUnlockPriceCount));
}

TEST(MachineDataTest, EachCurrencyReadsItsOwnColumn) {
  const MachineData& data = Authored();
  ASSERT_EQ(data.PressMachineCount(), 4);
  struct Case {
    CurrencyType active;
    int column;
  };
  for (const Case& c :
       {Case{CurrencyType::Money, 0}, Case{CurrencyType::Crypto, 1}, Case{CurrencyType::ThirdCurrency, 2},
        Case{CurrencyType::FourthCurrency, 3}, Case{CurrencyType::Gold, 0}}) {
    const PressMachineData& expected = data.pressMachineDatas[static_cast<size_t>(c.column)][2];
    EXPECT_EQ(&data.PressMachine(c.active, 2), &expected) << CurrencyTypeName(c.active);
    EXPECT_EQ(&data.PrintMachine(c.active, 2, 3), &expected.PrintMachineDatas[3]) << CurrencyTypeName(c.active);
  }
  // The columns really differ, so reading the wrong one would show.
  EXPECT_NE(data.PrintMachine(CurrencyType::Money, 2, 0).PrintValue(0),
            data.PrintMachine(CurrencyType::Crypto, 2, 0).PrintValue(0));
}

TEST(MachineDataTest, ReadsOutsideATableAnswerItsNearestEntry) {
  PressMachineData press;
  press.PressFrequency = {8, 6, 4};
  press.LevelUpgradeAmounts = {0, 50, 70};
  press.PrintMachineDatas = {PrintMachineData{{1, 2, 3}, {10, 20, 30}}, PrintMachineData{{5, 6}, {40, 50}}};
  struct Case {
    int32_t level;
    int32_t frequency;
    float amount;
    float value;
  };
  for (const Case& c :
       {Case{-3, 8, 0, 1}, Case{0, 8, 0, 1}, Case{2, 4, 70, 3}, Case{3, 4, 70, 3}, Case{99, 4, 70, 3}}) {
    EXPECT_EQ(press.Frequency(c.level), c.frequency) << c.level;
    EXPECT_EQ(press.LevelUpgradeAmount(c.level), c.amount) << c.level;
    EXPECT_EQ(press.PrintMachine(0).PrintValue(c.level), c.value) << c.level;
  }
  EXPECT_EQ(&press.PrintMachine(7), &press.PrintMachineDatas[1]);
  EXPECT_EQ(press.PrintMachine(1).MaxLevel(), 1);
  // Empty data (a system made without tables) reads zeros instead of leaving the tables.
  const MachineData empty;
  EXPECT_EQ(empty.PressMachine(CurrencyType::Crypto, 3).Frequency(2), 0);
  EXPECT_EQ(empty.PrintMachine(CurrencyType::Money, 0, 0).UpgradeCost(1), 0);
  EXPECT_EQ(empty.PrintMachineEarningSeconds(CurrencyType::Money, 0, 0), 0);
}

TEST(MachineDataTest, BadFilesNameTheFileAndTheField) {
  std::ifstream in(DefaultDataRoot() + "/economy/Machines.json");
  const Json authored = Json::parse(in);
  const std::string folder = TempFolder("bad");
  const std::string path = folder + "/Machines.json";
  struct Case {
    const char* name;
    std::function<void(Json&)> change;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"missing currency", [](Json& j) { j["pressMachineDatas"].erase("Crypto"); },
       "pressMachineDatas.Crypto: is missing"},
      {"unknown currency", [](Json& j) { j["pressMachineDatas"]["Gold"] = Json::array(); },
       "pressMachineDatas.Gold: is not a production currency"},
      {"fewer press machines", [](Json& j) { j["pressMachineDatas"]["FourthCurrency"].erase(3); },
       "pressMachineDatas.FourthCurrency: holds 3 press machines, needs 4"},
      {"short print table",
       [](Json& j) {
         auto& p = j["pressMachineDatas"]["Money"][1]["PrintMachineDatas"][2];
         p["PrintValues"] = {4};
       },
       "pressMachineDatas.Money[1].PrintMachineDatas[2].PrintValues: holds 1 entries, needs at least 2"},
      {"prices for other levels",
       [](Json& j) { j["pressMachineDatas"]["Crypto"][0]["PrintMachineDatas"][0]["UpgradeCosts"].erase(0); },
       "pressMachineDatas.Crypto[0].PrintMachineDatas[0].UpgradeCosts: holds 34 prices for 35 levels"},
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
      {"bands short",
       [](Json& j) {
         j["bandsManagerUpgradeData"]["upgradeAmounts"] = {0, 120, 1500};
       },
       "bandsManagerUpgradeData.upgradeAmounts: holds 3 entries, needs at least 4"},
      {"free band", [](Json& j) { j["bandsManagerUpgradeData"]["upgradeAmounts"][2] = 0.5; },
       "bandsManagerUpgradeData.upgradeAmounts[2]: must be at least 1"},
      {"bands missing", [](Json& j) { j.erase("bandsManagerUpgradeData"); }, "bandsManagerUpgradeData: is missing"},
      {"thresholds for fewer machines", [](Json& j) { j["machinesRewardedBehaviourData"]["Crypto"].erase(0); },
       "machinesRewardedBehaviourData.Crypto: holds 3 press machines, needs 4"},
      {"threshold missing",
       [](Json& j) { j["machinesRewardedBehaviourData"]["Money"][1].erase("_firstOpenWaitDuration"); },
       "machinesRewardedBehaviourData.Money[1]._firstOpenWaitDuration: is missing"},
      {"negative threshold",
       [](Json& j) {
         j["machinesRewardedBehaviourData"]["Money"][0]["_printMachineRewardedBehaviourData"][3]["_earningSeconds"] =
             -1;
       },
       "machinesRewardedBehaviourData.Money[0]._printMachineRewardedBehaviourData[3]._earningSeconds: must not be "
       "negative"},
  };
  for (const Case& c : cases) {
    Json j = authored;
    c.change(j);
    std::ofstream(path) << j.dump();
    const MachineDataResult r = LoadMachineDataFile(path);
    EXPECT_FALSE(r.data) << c.name;
    EXPECT_EQ(r.error, path + ": " + c.error) << c.name;
  }
  const MachineDataResult missing = LoadMachineData(folder + "/nowhere");
  EXPECT_FALSE(missing.data);
  EXPECT_EQ(missing.error.rfind(folder + "/nowhere/economy/Machines.json: (file): ", 0), 0u) << missing.error;
  fs::remove_all(folder);
}

// Thresholds with a mark: _earningSeconds = 1000 x column + 10 x press machine + lane, the press
// machine's upgrade seconds 100 + column, its first-open wait 200 + column.
MachineData MarkedThresholds() {
  MachineData data;
  for (size_t column = 0; column < data.rewardedBehaviourDatas.size(); ++column)
    for (int press = 0; press < 2; ++press) {
      PressMachineRewardedBehaviourData r;
      for (int lane = 0; lane < kMachineLaneCount; ++lane)
        r._printMachineRewardedBehaviourData.push_back({static_cast<float>(1000 * column + 10 * press + lane)});
      r._pressMachineUpgradeEarningSeconds = static_cast<float>(100 + column);
      r._firstOpenWaitDuration = static_cast<float>(200 + column);
      data.rewardedBehaviourDatas[column].push_back(r);
    }
  return data;
}

struct Launch {
  // savedActive is the wallet's saved ordinal of the active currency (0 Money .. 3 FourthCurrency).
  Launch(const std::string& folder, int32_t savedActive, int32_t savedPressCount) {
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    EconomyDataResult economy = LoadEconomyData(DefaultDataRoot());
    EXPECT_EQ(economy.error, "");
    const EconomyData wallet = economy.data ? *economy.data : EconomyData{};
    const MachineData machines = MarkedThresholds();
    engine.Scenes().SetBuildList(
        {{"Scenes/Startup.scene", [=](engine::Scene& s) {
            engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
            engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
            AppSettings settings;
            settings.saveFormat = SaveFormat::JSON;
            systems.AddComponent<AppSystem>(settings);
            systems.AddComponent<SaveSystem>();
            SaveSystem& save = *Vantor::GetSystem<SaveSystem>();
            save.Set<int32_t>("Vantor.CurrencySystem.ActiveCurrencyType", savedActive);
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
  MachineSystem& Machines() { return *Vantor::GetSystem<MachineSystem>(); }
  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  engine::Engine engine;
};

TEST(MachineSystemTest, CountsLoadFromTheSaveAndThresholdsFollowTheActiveCurrency) {
  const std::string folder = TempFolder("system");
  {
    Launch run(folder, /*saved Crypto*/ 1, 2);
    MachineSystem& m = run.Machines();
    EXPECT_EQ(m.OpenedPressMachineCount(), 2);
    EXPECT_EQ(m.OpenedPrintMachineCount(), 0);
    EXPECT_EQ(m.OpenedBandCount(), 0);
    EXPECT_EQ(m.GetIncomeOfferMultiplier(), 1);
    m.SetIncomeOfferMultiplier(2);
    EXPECT_EQ(m.GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(1, 3), 1013);
    EXPECT_EQ(m.GetPressMachineUpdateEarningSecondsToBeAbleToShowRewardedButton(1), 101);
    EXPECT_EQ(m.GetFirstOpenWaitDurationToBeAbleToShowRewardedButton(0), 201);
    // Past the authored machines and lanes the last entry answers.
    EXPECT_EQ(m.GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(5, 9), 1014);

    run.Wallet().TurnToThirdCurrency();
    EXPECT_EQ(m.GetPrintMachineEarningSecondsToBeAbleToShowRewardedButton(0, 2), 2002);
    EXPECT_EQ(m.OpenedPressMachineCount(), 2);  // lifetime counts survive a turn
  }
  {
    // The next launch keeps the counts but not the offer multiplier.
    Launch run(folder, /*saved ThirdCurrency*/ 2, -1);
    EXPECT_EQ(run.Machines().OpenedPressMachineCount(), 2);
    EXPECT_EQ(run.Machines().GetIncomeOfferMultiplier(), 1);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace presswork
