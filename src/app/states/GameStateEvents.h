/*
 * Lets other code react to the game's states without polling: one event for entering each of the
 * six states, and one without a payload for leaving play.
 */
#pragma once
// Events of the game state machine; each carries the state entered.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class BaseGameState;
class GameInitialState;
class GameReadyState;
class GamePlayingState;

PRESSWORK_EVENT_WITH(GameInitialEvent, ::presswork::GameInitialState*, GameInitialState)
PRESSWORK_EVENT_WITH(GameReadyEvent, ::presswork::GameReadyState*, GameReadyState)
PRESSWORK_EVENT_WITH(GamePlayingEvent, ::presswork::GamePlayingState*, GamePlayingState)
PRESSWORK_EVENT_WITH(GamePausedEvent, ::presswork::BaseGameState*, GameState)
PRESSWORK_EVENT_WITH(GameWonEvent, ::presswork::BaseGameState*, GameState)
PRESSWORK_EVENT_WITH(GameFailedEvent, ::presswork::BaseGameState*, GameState)

struct GamePlayingEndEvent : CustomEventOf<GamePlayingEndEvent> {
  // Sent by GamePlayingState as it stops, before its window is hidden; pausing sends it as well.
  static GamePlayingEndEvent Create() { return {}; }
};

}  // namespace presswork
