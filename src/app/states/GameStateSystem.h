#pragma once
// The game state machine over the life of a level: initial, then ready after every level load,
// then playing at the first touch; paused, won and failed exist for callers. Counts games and
// keeps the history of states entered, all saved.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "src/app/states/GameStates.h"
#include "src/framework/Extentions.h"
#include "src/framework/save/SaveData.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

struct LevelLoadedEvent;

class GameStateSystem : public BaseSystem<GameStateSystem> {
 public:
  static constexpr int kExecutionPriority = -997;

  GameStateSystem() : gameStates(DefaultGameStates()) {}
  GameStateSystem(std::vector<std::shared_ptr<BaseGameState>> states, bool useHistory)
      : gameStates(std::move(states)), useHistoryForInitialState(useHistory) {}

  // Reading it when none is set selects the initial state.
  BaseGameState* CurrentGameState();
  void SetCurrentGameState(BaseGameState* state);

  int32_t GamesStarted() const { return gamesStarted; }
  int32_t GamesWon() const { return gamesWon; }
  int32_t GamesFailed() const { return gamesFailed; }
  bool IsNewUser() const { return isNewUser; }
  const GameStateHistory& History() const { return gameStateHistory; }

  template <class S>
  bool IsIn() {
    return dynamic_cast<S*>(CurrentGameState()) != nullptr;
  }
  bool IsGameInitialState() { return IsIn<GameInitialState>(); }
  bool IsGamePlaying() { return IsIn<GamePlayingState>(); }
  bool IsGamePaused() { return IsIn<GamePausedState>(); }
  bool IsGameWon() { return IsIn<GameWonState>(); }
  bool IsGameFailed() { return IsIn<GameFailedState>(); }

  void StartGame();
  void PauseGame();
  void ResumeGame();
  void WinGame();
  void FailGame();

  // A state class: its type and its name (as the history stores it).
  struct StateClass {
    const std::type_info* type;
    std::string name;
    template <class S>
    static StateClass Of() {
      return {&typeid(S), StringExtentions::GetLastType(FullClassName<S>())};
    }
  };

  template <class S>
  void MoveToState(bool force) {
    MoveToState(StateClass::Of<S>(), force);
  }
  void MoveToState(const StateClass& next, bool force);
  BaseGameState* TryGetGameState(const StateClass& stateClass);
  BaseGameState* TryGetGameState(const std::string& stateName);

  void Initialize() override;
  void DeInitialize() override;
  void PreSave() override;
  void VisitSavedFields(SavedFieldVisitor& v) override {
    v.Field("Vantor.Game.GamesStarted", gamesStarted);
    v.Field("Vantor.Game.GamesWon", gamesWon);
    v.Field("Vantor.Game.GamesFailed", gamesFailed);
    v.Field("Vantor.Game.IsNewUser", isNewUser);
    v.Field("Vantor.Game.History", gameStateHistory);
  }

 private:
  void OnLevelLoaded(LevelLoadedEvent&);
  void Transition(const StateClass& next, bool force);
  engine::Routine DelayedTransition(float seconds, StateClass next, bool force);

  std::vector<std::shared_ptr<BaseGameState>> gameStates;  // authored: one per state class
  bool useHistoryForInitialState = false;                  // authored
  BaseGameState* _currentGameState = nullptr;
  int32_t gamesStarted = 0;
  int32_t gamesWon = 0;
  int32_t gamesFailed = 0;
  bool isNewUser = true;
  GameStateHistory gameStateHistory;  // class names, most recent last
};

}  // namespace presswork
