#pragma once
// Events of the game state machine; each carries the state entered.

#include "src/framework/events/CustomEvent.h"

namespace presswork {

class BaseGameState;
class GameInitialState;
class GameReadyState;
class GamePlayingState;

#define PRESSWORK_STATE_EVENT(Name, Field, Type) \
  struct Name : CustomEventOf<Name> {            \
    ::presswork::Type* Field = nullptr;          \
    static Name Create(::presswork::Type* state) { \
      Name e;                                    \
      e.Field = state;                           \
      return e;                                  \
    }                                            \
  };

PRESSWORK_STATE_EVENT(GameInitialEvent, GameInitialState, GameInitialState)
PRESSWORK_STATE_EVENT(GameReadyEvent, GameReadyState, GameReadyState)
PRESSWORK_STATE_EVENT(GamePlayingEvent, GamePlayingState, GamePlayingState)
PRESSWORK_STATE_EVENT(GamePausedEvent, GameState, BaseGameState)
PRESSWORK_STATE_EVENT(GameWonEvent, GameState, BaseGameState)
PRESSWORK_STATE_EVENT(GameFailedEvent, GameState, BaseGameState)

#undef PRESSWORK_STATE_EVENT

struct GamePlayingEndEvent : CustomEventOf<GamePlayingEndEvent> {
  static GamePlayingEndEvent Create() { return {}; }
};

}  // namespace presswork
