/*
 * Checks which tutorial steps count as done when the game starts from a given save, and that steps
 * finished in play survive a restart. SeedSave runs a small engine with little more than the save
 * system, writes the chosen values and quits; Game then starts the whole game on the same folder,
 * so the files there are the link between the two. Each engine opens the folder before loading a
 * scene and quits before the next one starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ConsentedGame.h"
#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"
#include "src/game/GameData.h"
#include "src/game/StartupScene.h"
#include "src/framework/save/SaveSystem.h"
#include "src/production/MachineEvents.h"
#include "src/tutorial/TutorialHandElement.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using brimlow::TutorialSystem;

constexpr const char* kPressKey = "Vantor.TutorialSystemSaveKey.ShowPressMachineTutorialKey";
constexpr const char* kPrintKey = "Vantor.TutorialSystemSaveKey.ShowPrintMachineTutorialKey";
constexpr const char* kBandKey = "Vantor.TutorialSystemSaveKey.ShowBandTutorialKey";

const GameData& Data() {
  static const GameData data = *LoadGameData(DefaultDataRoot()).data;
  return data;
}

// Both callers do this before LoadScene, so the systems a scene creates find the folder's path and
// preferences already in place.
void OpenFolder(engine::Engine& e, const std::string& folder) {
  e.GetPlatform().SetPersistentDataPath(folder);
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
}

// Leaves a save file holding only what seed stores, as an earlier run would have left it.
void SeedSave(const std::string& folder, const std::function<void(SaveSystem&)>& seed) {
  engine::Engine e;
  OpenFolder(e, folder);
  e.Scenes().SetBuildList({{"Scenes/Seed.scene", [&](engine::Scene& s) {
                              engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                              engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                              systems.AddComponent<AppSystem>(AppSettings{});
                              systems.AddComponent<SaveSystem>();
                              SaveSystem& save = *Vantor::GetSystem<SaveSystem>();
                              seed(save);
                              // No frame runs between the load and Quit, so the seeded values are
                              // put into the file here rather than left to a later save.
                              save.Write();
                            }}});
  e.Scenes().LoadScene(0);
  e.Quit();
}

// The whole game, started from the folder's save and run for a few frames.
struct Game {
  explicit Game(const std::string& folder) {
    OpenFolder(engine, folder);
    engine.Scenes().SetBuildList(test::ConsentedGameBuildList(Data()));
    engine.Scenes().LoadScene(0);
    // Ten frames of 1/60 s, about 0.17 s of game time, let the systems start and work on the
    // loaded save before a test looks at them.
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
  }
  // Quitting in the destructor makes the end of a scope stand for closing the app, so the next
  // Game on the folder starts after this one has shut down.
  ~Game() { engine.Quit(); }
  TutorialSystem& Tutorial() { return *Vantor::GetSystem<TutorialSystem>(); }
  SaveSystem& Save() { return *Vantor::GetSystem<SaveSystem>(); }
  engine::Engine engine;
};

class TutorialSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = test::FreshTestFolder("tutorial"); }
  void TearDown() override { fs::remove_all(folder); }
  std::string folder;
};

// One save and what the tutorial must report after starting from it. With seeded false the counts
// and the flag are not written at all.
struct StartCase {
  const char* name;
  bool seeded;  // false: a fresh install
  int32_t pressMachines, printMachines, moneyRolls;
  bool savedPressFlag;
  bool moneyTutorialComplete;
};

TEST_F(TutorialSystemTest, ProgressPastTheMoneyLineCompletesItAtStart) {
  // The rule needs a press machine, a print machine and two money rolls together. Counts of 1, 1,
  // 2 close all three money steps; 1, 1, 1 is a roll short, and 1, 0, 3 lacks a print machine,
  // which the extra roll does not make up for.
  const StartCase cases[] = {
      {"both kinds open, two rolls", true, 1, 1, 2, false, true},
      {"both kinds open, one roll", true, 1, 1, 1, false, false},
      {"no print machine", true, 1, 0, 3, false, false},
      {"no press machine", true, 0, 2, 2, false, false},
      // A done step stays done when the floor does not meet the rule.
      {"a saved step, nothing open", true, 0, 0, 1, true, false},
      {"fresh install", false, 0, 0, 1, false, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the fixture's folder, so it is emptied first; otherwise the fresh install
    // would start from the save of the case before.
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.seeded)
      SeedSave(folder, [&](SaveSystem& save) {
        save.Set<int32_t>("Vantor.MachineSystemSaveKey.OpenedPressMachineCountKey", c.pressMachines);
        save.Set<int32_t>("Vantor.MachineSystemSaveKey.OpenedPrintMachineCountKey", c.printMachines);
        save.Set<int32_t>("Vantor.BandSystem.MoneyRollCount", c.moneyRolls);
        save.Set<bool>(kPressKey, c.savedPressFlag);
        save.Set<bool>(kPrintKey, false);
        save.Set<bool>(kBandKey, false);
      });
    Game game(folder);
    TutorialSystem& tutorial = game.Tutorial();
    EXPECT_EQ(tutorial.GetCompletedMoneyTutorial(), c.moneyTutorialComplete);
    // The press step is done if the rule holds or its own flag was saved. The other two flags are
    // seeded false, so those steps depend on the rule alone.
    EXPECT_EQ(tutorial.ShowPressMachineTutorial(), c.moneyTutorialComplete || c.savedPressFlag);
    EXPECT_EQ(tutorial.ShowPrintMachineTutorial(), c.moneyTutorialComplete);
    EXPECT_EQ(tutorial.ShowBandTutorial(), c.moneyTutorialComplete);
    EXPECT_FALSE(tutorial.GetCompletedGoldTutorial()) << "the rule covers the money line only";
    EXPECT_FALSE(tutorial.StartGoldTutorial());
  }
}

TEST_F(TutorialSystemTest, StepsCompleteFromTheirEventsAndReloadFromTheSave) {
  {
    Game game(folder);
    TutorialSystem& tutorial = game.Tutorial();
    EXPECT_FALSE(tutorial.GetCompletedMoneyTutorial());
    // The guided hand completes the steps from the purchases.
    AddTutorialHand(engine::SceneObject::Create("Interface"));
    game.engine.Frame(1.0 / 60);

    UnlockMachineEvent::Create(MachineType::Print, 0, 0).Send();
    EXPECT_FALSE(tutorial.ShowPressMachineTutorial()) << "a print machine unlock is not the press step";
    UnlockMachineEvent::Create(MachineType::Press, 1, -1).Send();
    EXPECT_FALSE(tutorial.ShowPressMachineTutorial()) << "nor is a later press machine";
    // Index 0 is what closes the step; the same event with index 1 left it open above.
    UnlockMachineEvent::Create(MachineType::Press, 0, -1).Send();
    EXPECT_TRUE(tutorial.ShowPressMachineTutorial());
    EXPECT_FALSE(tutorial.GetCompletedMoneyTutorial());
    PrintMachineUpgradeEvent::Create().Send();
    BandUnlockEvent::Create().Send();
    EXPECT_TRUE(tutorial.GetCompletedMoneyTutorial());

    tutorial.StartedGoldTutorial();
    tutorial.CompletedWarehouseTutorial();
    tutorial.CompleteEarningBuildingShow();
    EXPECT_FALSE(tutorial.GetCompletedGoldTutorial()) << "the build step is still open";

    game.engine.NotifyPause(true);
    const struct {
      const char* key;
      bool value;
    } saved[] = {{kPressKey, true},
                 {kPrintKey, true},
                 {kBandKey, true},
                 {"Vantor.TutorialSystemSaveKey.ShowWarehouseTutorialKey", true},
                 {"Vantor.TutorialSystemSaveKey.ShowBuildTutorialKey", false},
                 {"Vantor.TutorialSystemSaveKey.StartGoldTutorialKey", true},
                 {"Vantor.TutorialSystemSaveKey.EarningBuildingShow", true}};
    for (const auto& s : saved) {
      ASSERT_TRUE(game.Save().Data().Contains(s.key)) << s.key;
      // The default passed is the opposite of the expected value, so a read that fell back on it
      // would fail: for the build key, false is expected and true is the default.
      EXPECT_EQ(game.Save().Get<bool>(s.key, !s.value), s.value) << s.key;
    }
  }
  // The first game ended with its scope. No event is sent and no step is marked before these
  // checks, so what they see was read back from the folder.
  Game game(folder);
  TutorialSystem& tutorial = game.Tutorial();
  EXPECT_TRUE(tutorial.GetCompletedMoneyTutorial());
  EXPECT_TRUE(tutorial.ShowWarehouseTutorial());
  EXPECT_TRUE(tutorial.StartGoldTutorial());
  EXPECT_TRUE(tutorial.EarningBuildingShowed());
  EXPECT_FALSE(tutorial.ShowBuildTutorial());
  tutorial.CompletedBuildTutorial();
  EXPECT_TRUE(tutorial.GetCompletedGoldTutorial());
}

}  // namespace
}  // namespace presswork
