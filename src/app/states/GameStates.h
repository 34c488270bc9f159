#pragma once
// The game states: data assets entered and left by the game state machine. Entering a state
// sends its event and runs its entry action; leaving it runs its exit action.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace presswork {

class BaseGameState {
 public:
  virtual ~BaseGameState() = default;

  float DelayForNextState() const { return delayForNextState; }
  void SetDelayForNextState(float seconds) { delayForNextState = seconds; }
  bool IsStateActive() const { return isStateActive; }

  void StartState() {
    isStateActive = true;
    InvokeStateStartEvent();
    OnStateStart();
  }
  void StopState() {
    isStateActive = false;
    OnStateStop();
  }
  // The class name, as the saved history stores it.
  virtual std::string StateName() const = 0;

 protected:
  virtual void InvokeStateStartEvent() = 0;
  virtual void OnStateStart() {}
  virtual void OnStateStop() {}

 private:
  float delayForNextState = 0;  // authored
  bool isStateActive = false;
};

#define PRESSWORK_GAME_STATE(Name)                              \
  class Name final : public BaseGameState {                     \
   public:                                                      \
    std::string StateName() const override { return #Name; }    \
                                                                \
   protected:                                                   \
    void InvokeStateStartEvent() override;                      \
    void OnStateStart() override;                               \
    void OnStateStop() override;                                \
  };

PRESSWORK_GAME_STATE(GameInitialState)
PRESSWORK_GAME_STATE(GameReadyState)
PRESSWORK_GAME_STATE(GamePlayingState)
PRESSWORK_GAME_STATE(GamePausedState)
PRESSWORK_GAME_STATE(GameWonState)
PRESSWORK_GAME_STATE(GameFailedState)

#undef PRESSWORK_GAME_STATE

// One state of each class, as the game authors them.
std::vector<std::shared_ptr<BaseGameState>> DefaultGameStates();

}  // namespace presswork
