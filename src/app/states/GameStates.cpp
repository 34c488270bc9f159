/*
 * Gives each game state its effects: the event sent on entry, and the window or routine started on
 * entry and ended on exit. StartState sends the event before it runs the entry action, so
 * listeners are told before the state's window is asked for. Window access goes through small
 * helpers that do nothing when there is no window system.
 */
#include "src/app/states/GameStates.h"

#include "src/app/states/GameStateEvents.h"
#include "src/app/handtutorial/SwipeHandTutorial.h"
#include "src/app/windows/FrameworkWindows.h"
#include "src/app/windows/WindowSystem.h"
#include "src/framework/Scheduler.h"

namespace presswork {

std::vector<std::shared_ptr<BaseGameState>> DefaultGameStates() {
  return {std::make_shared<GameInitialState>(), std::make_shared<GameReadyState>(),
          std::make_shared<GamePlayingState>(), std::make_shared<GamePausedState>(),
          std::make_shared<GameWonState>(),     std::make_shared<GameFailedState>()};
}

// Each event carries the state that sent it, which is already marked active at this point.
void GameInitialState::InvokeStateStartEvent() { GameInitialEvent::Create(this).Send(); }
void GameReadyState::InvokeStateStartEvent() { GameReadyEvent::Create(this).Send(); }
void GamePlayingState::InvokeStateStartEvent() { GamePlayingEvent::Create(this).Send(); }
void GamePausedState::InvokeStateStartEvent() { GamePausedEvent::Create(this).Send(); }
void GameWonState::InvokeStateStartEvent() { GameWonEvent::Create(this).Send(); }
void GameFailedState::InvokeStateStartEvent() { GameFailedEvent::Create(this).Send(); }

}  // namespace presswork

namespace presswork {

namespace {
WindowSystem* Windows() { return Vantor::GetSystem<WindowSystem>(); }

template <class W>
void ShowWindow() {
  if (WindowSystem* windows = Windows()) windows->Show<W>();
}

// Leaving a state hides its window and switches it off, if one was ever made.
template <class W>
void HideAndDeactivateWindow() {
  // Get can find no window, in which case there is nothing to hide. The final true asks for the
  // window to be deactivated after it disappears.
  if (WindowSystem* windows = Windows())
    if (W* window = windows->Get<W>()) window->Disappear(std::nullopt, std::nullopt, true);
}

engine::Routine ShowSwipeHandNextFrame() {
  co_await engine::NextFrame();
  ShowWindow<SwipeHandTutorial>();
}
}  // namespace

void GameInitialState::OnStateStart() { ShowWindow<MainMenuWindow>(); }
void GameInitialState::OnStateStop() { HideAndDeactivateWindow<MainMenuWindow>(); }

// The hand waits one frame. If the state is left before then, OnStateStop cancels the waiting
// routine and the hand is not shown.
void GameReadyState::OnStateStart() { Scheduler::StartRoutine(ShowSwipeHandNextFrame()); }
// Leaving the ready state stops every routine of the game's scheduler, not only its own.
void GameReadyState::OnStateStop() { Scheduler::StopAllRoutines(); }

void GamePlayingState::OnStateStart() { ShowWindow<GamePlayWindow>(); }
void GamePlayingState::OnStateStop() {
  // Sent on every exit from playing, so pausing sends it too, and resuming sends GamePlayingEvent
  // and shows the window again.
  GamePlayingEndEvent::Create().Send();
  HideAndDeactivateWindow<GamePlayWindow>();
}

void GamePausedState::OnStateStart() {}
void GamePausedState::OnStateStop() {}
void GameWonState::OnStateStart() { ShowWindow<GameWonWindow>(); }
void GameWonState::OnStateStop() { HideAndDeactivateWindow<GameWonWindow>(); }
void GameFailedState::OnStateStart() { ShowWindow<GameFailedWindow>(); }
void GameFailedState::OnStateStop() { HideAndDeactivateWindow<GameFailedWindow>(); }

}  // namespace presswork
