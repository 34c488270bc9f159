/*
 * Runs the game from scene 0 to its playing state and checks the order of its start-up events, the
 * windows and loading bar the player sees, the first tap, and what a second launch reads back. The
 * build list comes from ConsentedGameBuildList, so these tests do not deal with the consent
 * window. A Journal has to listen before the scene loads in order to hear the first events. The
 * tests look systems up through Vantor once enough frames have run for them to exist.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ConsentedGame.h"
#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/game/StartupScene.h"
#include "src/sdk/LevelEvents.h"
#include "src/app/levels/LevelSystem.h"
#include "src/app/scenes/SceneSystem.h"
#include "src/app/states/GameStateEvents.h"
#include "src/app/states/GameStateSystem.h"
#include "src/framework/events/SceneEvents.h"
#include "src/framework/save/SaveSystem.h"
#include "engine/core/Find.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/handtutorial/SwipeHandTutorial.h"
#include "src/app/windows/FrameworkWindows.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// Writes one line per event into a single list, so comparing that list checks which events came
// and in what order across all types.
struct Journal {
  std::vector<std::string> lines;
  void OnInitial(GameInitialEvent&) { lines.push_back("initial"); }
  void OnReady(GameReadyEvent&) { lines.push_back("ready"); }
  void OnPlaying(GamePlayingEvent&) { lines.push_back("playing"); }
  void OnLevelUnloaded(LevelUnloadedEvent&) { lines.push_back("level unloaded"); }
  void OnLevelLoaded(LevelLoadedEvent& e) { lines.push_back("level loaded " + std::to_string(e.HighestLevelIndex)); }
  // Loading the game scene sends this event and the general one below, so the scene named Game
  // leaves two lines: "game scene Game" and then "scene Game".
  void OnGameScene(GameSceneLoadedEvent& e) { lines.push_back("game scene " + e.Scene->Name()); }
  void OnScene(SceneLoadedEvent& e) { lines.push_back("scene " + e.Scene->Name()); }
  // Call it before LoadScene, or the early lines such as "initial" are missed. The handlers are
  // registered with this object's address, so it must not be moved afterwards.
  void Listen() {
    EventManager::RegisterHandler(this, &Journal::OnInitial);
    EventManager::RegisterHandler(this, &Journal::OnReady);
    EventManager::RegisterHandler(this, &Journal::OnPlaying);
    EventManager::RegisterHandler(this, &Journal::OnLevelUnloaded);
    EventManager::RegisterHandler(this, &Journal::OnLevelLoaded);
    EventManager::RegisterHandler(this, &Journal::OnGameScene);
    EventManager::RegisterHandler(this, &Journal::OnScene);
  }
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name keeps parallel runs apart where every process has the same pid (node).
    folder = test::FreshTestFolder("startup");
  }
  void TearDown() override { fs::remove_all(folder); }

  // One launch, run for a number of frames.
  void Launch(engine::Engine& e, Journal& j, int frames) {
    e.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    j.Listen();
    e.Scenes().SetBuildList(test::ConsentedGameBuildList(*LoadGameData(DefaultDataRoot()).data));
    e.Scenes().LoadScene(0);
    for (int i = 0; i < frames; ++i) e.Frame(1.0 / 60);
  }
  std::string folder;
};

TEST_F(StartupTest, FreshInstallReachesTheReadyStateAndTheFirstTapStartsTheGame) {
  Journal j;
  {
    // The block ends this engine before the next one is built on the same folder, so the second
    // launch can learn of the first only through what was saved.
    engine::Engine e;
    Launch(e, j, 30);
    // The state machine registered for the level event after the journal, so it hears it first.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"initial", "scene Startup", "scene Input", "level unloaded", "game scene Game",
                                                 "scene Game", "ready", "level loaded 1"}));
    EXPECT_EQ(e.Scenes().GetActiveScene()->Name(), "Game") << "the game scene becomes the active scene";
    auto* states = Vantor::GetSystem<GameStateSystem>();
    ASSERT_NE(states, nullptr);
    // Starts the game by a direct call; the way through a real touch is covered by the next test.
    states->StartGame();
    EXPECT_TRUE(states->IsGamePlaying());
    EXPECT_EQ(states->GamesStarted(), 1);
    // Sent to the background and then ended, as a phone app is; the count and the history read
    // below must be in the save by then.
    e.NotifyPause(true);
    e.Quit();
  }
  engine::Engine e;
  Journal second;
  Launch(e, second, 30);
  EXPECT_EQ(Vantor::GetSystem<GameStateSystem>()->GamesStarted(), 1) << "the second launch reads the save";
  // The empty fallback makes a missing entry fail the comparison instead of passing unnoticed.
  EXPECT_EQ(Vantor::GetSystem<SaveSystem>()->Get<GameStateHistory>("Vantor.Game.History", {}).states,
            (std::vector<std::string>{"GamePlayingState"}))
      << "the saved history holds the one state the game was in";
  e.Quit();
}

TEST_F(StartupTest, ThePlayerSeesTheMenuThenTheHandAndTheFirstTapStartsTheGame) {
  engine::Engine e;
  Journal j;
  e.GetPlatform().SetPersistentDataPath(folder);
  e.Scenes().SetBuildList(test::ConsentedGameBuildList(*LoadGameData(DefaultDataRoot()).data));
  e.Scenes().LoadScene(0);
  test::RunUntilStartupScene(e);
  auto* windows = Vantor::GetSystem<WindowSystem>();
  ASSERT_NE(windows->Get<MainMenuWindow>(), nullptr) << "the initial state shows the main menu";
  // The player's first tap comes once the opening loading screen has gone.
  for (int i = 0; i < 300 && engine::FindSceneObject("GameOpenLoading"); ++i) e.Frame(1.0 / 60);
  ASSERT_EQ(engine::FindSceneObject("GameOpenLoading"), nullptr);
  auto* states = Vantor::GetSystem<GameStateSystem>();
  EXPECT_TRUE(states->IsIn<GameReadyState>());
  EXPECT_TRUE(windows->IsVisible<SwipeHandTutorial>()) << "the swipe hand waits for the first touch";
  EXPECT_FALSE(windows->IsVisible<MainMenuWindow>());
  engine::SceneObject* surface = engine::FindSceneObject("InputCanvas");
  ASSERT_NE(surface, nullptr);
  // Taken from the surface's real rectangle, so the tap hits it whatever the screen size.
  const engine::Vector2 centre = surface->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  engine::Input::QueuePointerDown(0, centre);
  // A frame between down and up lets the game see the press as held before it is released.
  e.Frame(1.0 / 60);
  engine::Input::QueuePointerUp(0, centre);
  for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60);
  EXPECT_TRUE(states->IsGamePlaying());
  EXPECT_EQ(states->GamesStarted(), 1);
  EXPECT_TRUE(windows->IsVisible<GamePlayWindow>());
  e.Quit();
}

// The opening bar shows each step the SDK bridge reports while it starts, one after another,
// before it shows 100 % and goes.
TEST_F(StartupTest, TheOpeningBarShowsEveryStartupStepBeforeTheGame) {
  engine::Engine e;
  e.GetPlatform().SetPersistentDataPath(folder);
  e.Scenes().SetBuildList(test::ConsentedGameBuildList(*LoadGameData(DefaultDataRoot()).data));
  e.Scenes().LoadScene(0);
  std::vector<std::string> shown;  // the percentage text, each time it changes
  // The 300 frames are only an upper limit; the loop normally ends when the bar disappears.
  for (int i = 0; i < 300; ++i) {
    e.Frame(1.0 / 60);
    engine::SceneObject* text = engine::FindSceneObject("PercentageText");
    // Before the start-up scene the SDK's own loading window shows; after it, the bar's gone.
    if (!text && !e.Scenes().GetSceneByName("Startup")) continue;
    if (!text) break;
    const std::string now = text->GetComponent<engine::Text>()->GetText();
    // Only changes are kept, so it does not matter how long a step stays up: 0%, 0%, 25% is
    // recorded as 0%, 25%. The text is read once per frame, so a step replaced within the same
    // frame would be missing and fail the test, as would a bar that runs backwards.
    if (shown.empty() || shown.back() != now) shown.push_back(now);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0%", "25%", "40%", "60%", "80%", "100%"}));
  EXPECT_EQ(engine::FindSceneObject("GameOpenLoading"), nullptr) << "gone once the game is in";
  e.Quit();
}

TEST_F(StartupTest, OutOfRangeLevelNumberFallsBackToLevelOne) {
  engine::Engine e;
  Journal j;
  e.GetPlatform().SetPersistentDataPath(folder);
  e.Scenes().SetBuildList(test::ConsentedGameBuildList(*LoadGameData(DefaultDataRoot()).data));
  engine::test::LogRecorder log;
  e.Scenes().LoadScene(0);
  test::RunUntilStartupScene(e);
  auto* levels = Vantor::GetSystem<LevelSystem>();
  // The loaded data has a single level, so 7 lies past the end. Setting the number alone does not
  // correct it; the fallback is checked after SetLevel.
  levels->SetCurrentLevelNumber(7);
  levels->SetLevel();
  EXPECT_TRUE(log.Contains("CurrentLevel number is out of index of AllLevels."));
  EXPECT_EQ(levels->CurrentLevelNumber(), 1);
  EXPECT_EQ(levels->CurrentLevel()->ID(), "Level1");
  levels->IncreaseLevel();  // the last level loops back to 1
  EXPECT_EQ(levels->CurrentLevelNumber(), 1);
  // The highest level counts progress and does not wrap: passing the last level puts the current
  // number back to 1 while this one moves on to 2.
  EXPECT_EQ(levels->HighestLevelNumber(), 2);
  e.Quit();
}

}  // namespace
}  // namespace presswork
