/*
 * Drives GameStateSystem through its start, its delayed change of state, its saved history and a
 * list that lacks a state. Make puts the system on a new scene object with the given states, and
 * StartGame then leads from the initial state to the playing one. Time moves only through Step, so
 * the delay is measured in simulated seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "src/app/states/GameStateEvents.h"
#include "src/app/states/GameStateSystem.h"

namespace presswork {
namespace {

class GameStateSystemTest : public engine::test::EngineTest {
 protected:
  void SetUp() override { engine.GetPlatform().SetPersistentDataPath(::testing::TempDir() + "/states"); }
  void TearDown() override { engine.Quit(); }
  GameStateSystem& Make(std::vector<std::shared_ptr<BaseGameState>> states, bool useHistory = false) {
    return engine::SceneObject::Create("States").AddComponent<GameStateSystem>(std::move(states), useHistory);
  }
};

TEST_F(GameStateSystemTest, StartingTwiceCountsTwiceButEntersOnce) {
  struct Counter {
    int playing = 0;
    void On(GamePlayingEvent&) { ++playing; }
  } counter;
  // The handler is bound to the address of a local object, so it is unregistered before the test
  // returns.
  EventManager::RegisterHandler(&counter, &Counter::On);
  GameStateSystem& states = Make(DefaultGameStates());
  states.StartGame();
  states.StartGame();
  EXPECT_EQ(states.GamesStarted(), 2);
  EXPECT_EQ(counter.playing, 1);
  EventManager::UnregisterHandler(&counter, &Counter::On);
}

TEST_F(GameStateSystemTest, ADelayedStateWaitsItsDelayOfGameTime) {
  auto states = DefaultGameStates();
  states[0]->SetDelayForNextState(2);  // the initial state
  GameStateSystem& system = Make(states);
  system.StartGame();
  Step(100, 0.019);  // 1.9 s
  EXPECT_TRUE(system.IsGameInitialState());
  // Ten frames of 0.02 s add 0.2 s to the 1.9 s above; at 2.1 s the delay of 2 s has passed.
  Step(10, 0.02);
  EXPECT_TRUE(system.IsGamePlaying());
}

TEST_F(GameStateSystemTest, SavedHistoryHoldsTheOneCurrentState) {
  GameStateSystem& system = Make(DefaultGameStates());
  system.StartGame();
  system.PreSave();
  // The initial state was left on the way, so a history that kept visited states would hold two
  // names here.
  EXPECT_EQ(system.History().states, (std::vector<std::string>{"GamePlayingState"}));
}

TEST_F(GameStateSystemTest, MissingStateIsAnErrorAndNothingMoves) {
  engine::test::LogRecorder log;
  auto states = DefaultGameStates();
  states.erase(states.begin() + 2);  // no playing state
  GameStateSystem& system = Make(states);
  system.StartGame();
  EXPECT_TRUE(log.Contains("There is no state for GamePlayingState in the Game State List!"));
  EXPECT_TRUE(system.IsGameInitialState());
}

}  // namespace
}  // namespace presswork
