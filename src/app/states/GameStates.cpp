#include "src/app/states/GameStates.h"

#include "src/app/states/GameStateEvents.h"
#include "src/framework/Scheduler.h"

namespace presswork {

std::vector<std::shared_ptr<BaseGameState>> DefaultGameStates() {
  return {std::make_shared<GameInitialState>(), std::make_shared<GameReadyState>(),
          std::make_shared<GamePlayingState>(), std::make_shared<GamePausedState>(),
          std::make_shared<GameWonState>(),     std::make_shared<GameFailedState>()};
}

void GameInitialState::InvokeStateStartEvent() { GameInitialEvent::Create(this).Send(); }
void GameReadyState::InvokeStateStartEvent() { GameReadyEvent::Create(this).Send(); }
void GamePlayingState::InvokeStateStartEvent() { GamePlayingEvent::Create(this).Send(); }
void GamePausedState::InvokeStateStartEvent() { GamePausedEvent::Create(this).Send(); }
void GameWonState::InvokeStateStartEvent() { GameWonEvent::Create(this).Send(); }
void GameFailedState::InvokeStateStartEvent() { GameFailedEvent::Create(this).Send(); }

}  // namespace presswork

namespace presswork {

void GameInitialState::OnStateStart() {}
void GameInitialState::OnStateStop() {}

void GameReadyState::OnStateStart() {}
// Leaving the ready state stops every routine of the game's scheduler, not only its own.
void GameReadyState::OnStateStop() { Scheduler::StopAllRoutines(); }

void GamePlayingState::OnStateStart() {}
void GamePlayingState::OnStateStop() { GamePlayingEndEvent::Create().Send(); }

void GamePausedState::OnStateStart() {}
void GamePausedState::OnStateStop() {}
void GameWonState::OnStateStart() {}
void GameWonState::OnStateStop() {}
void GameFailedState::OnStateStart() {}
void GameFailedState::OnStateStop() {}

}  // namespace presswork
