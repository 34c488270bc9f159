/*
 * Runs the game's state machine: it holds one current state, stops it, records the next one in the
 * saved history and starts that. Requests from callers and from level loads go through
 * MoveToState, which drops them, delays them or passes them to Transition. The current state is a
 * raw pointer into the list of states, which owns them.
 */
#include "src/app/states/GameStateSystem.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "src/sdk/LevelEvents.h"
#include "src/framework/Scheduler.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/systems/ClassNames.h"

namespace presswork {

BaseGameState* GameStateSystem::TryGetGameState(const StateClass& stateClass) {
  for (const auto& s : gameStates) {
    const BaseGameState& state = *s;
    // Compares the exact dynamic type, so a class derived from the wanted state does not match.
    if (typeid(state) == *stateClass.type) return s.get();
  }
  engine::Log::Error("There is no state for " + stateClass.name + " in the Game State List!");
  return nullptr;
}

BaseGameState* GameStateSystem::TryGetGameState(const std::string& stateName) {
  for (const auto& s : gameStates)
    if (s->StateName() == stateName) return s.get();
  engine::Log::Error("There is no state for " + stateName + " in the Game State List!");
  return nullptr;
}

BaseGameState* GameStateSystem::CurrentGameState() {
  // Selecting the initial state records it but does not start it; Initialize does that. The result
  // is null if the list has no such state.
  if (!_currentGameState) SetCurrentGameState(TryGetGameState(StateClass::Of<GameInitialState>()));
  return _currentGameState;
}

void GameStateSystem::SetCurrentGameState(BaseGameState* state) {
  _currentGameState = state;
  if (state) gameStateHistory.states.push_back(state->StateName());
}

void GameStateSystem::Initialize() {
  BaseSystem::Initialize();
  if (!gameStateHistory.states.empty() && useHistoryForInitialState) {
    // Copied before the pop, which destroys the original. SetCurrentGameState pushes the name
    // back, so the history keeps its length; an unknown name is dropped and the initial state is
    // chosen below.
    const std::string top = gameStateHistory.states.back();
    gameStateHistory.states.pop_back();
    SetCurrentGameState(TryGetGameState(top));
  }
  if (BaseGameState* state = CurrentGameState()) state->StartState();
  EventManager::RegisterHandler(this, &GameStateSystem::OnLevelLoaded);
}

void GameStateSystem::DeInitialize() { EventManager::UnregisterHandler(this, &GameStateSystem::OnLevelLoaded); }

void GameStateSystem::OnLevelLoaded(LevelLoadedEvent&) { MoveToState<GameReadyState>(true); }

// For example, initial, ready, playing is cut to playing alone. The size test also keeps an empty
// history away from end() - 1.
void GameStateSystem::PreSave() {
  // The saved history holds one entry: the state the game was in.
  if (gameStateHistory.states.size() > 1) gameStateHistory.states.erase(gameStateHistory.states.begin(), gameStateHistory.states.end() - 1);
}

void GameStateSystem::StartGame() {
  gamesStarted += 1;
  MoveToState<GamePlayingState>(false);
}
void GameStateSystem::PauseGame() { MoveToState<GamePausedState>(false); }
void GameStateSystem::ResumeGame() { MoveToState<GamePlayingState>(false); }
void GameStateSystem::WinGame() {
  gamesWon += 1;
  MoveToState<GameWonState>(false);
}
void GameStateSystem::FailGame() {
  gamesFailed += 1;
  MoveToState<GameFailedState>(false);
}

void GameStateSystem::MoveToState(const StateClass& next, bool force) {
  BaseGameState* current = CurrentGameState();
  // A state that has not started, or is already stopping, ignores requests to move on.
  if (!current || !current->IsStateActive()) return;
  if (current->DelayForNextState() > 0) {
    Scheduler::StartRoutine(DelayedTransition(current->DelayForNextState(), next, force));
    return;
  }
  Transition(next, force);
}

// Takes the state class by value, because the caller's temporary is gone once the wait begins.
// After the wait, Transition leaves whichever state is current by then.
engine::Routine GameStateSystem::DelayedTransition(float seconds, StateClass next, bool force) {
  co_await engine::WaitForSeconds(seconds);
  Transition(next, force);
}

void GameStateSystem::Transition(const StateClass& next, bool force) {
  BaseGameState* current = CurrentGameState();
  if (!current) return;
  const BaseGameState& currentRef = *current;
  // Only a forced move re-enters the same state, as when a level loads while the game is already
  // ready.
  if (!force && typeid(currentRef) == *next.type) return;
  BaseGameState* target = TryGetGameState(next);
  if (!target) return;
  current->StopState();
  SetCurrentGameState(target);
  target->StartState();
}

}  // namespace presswork
