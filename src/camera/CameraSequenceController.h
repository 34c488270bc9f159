#pragma once
// Short camera looks the game plays on its own: after a currency turn at the first machine,
// when the last press machine opens or the turn becomes affordable at the currency-turn button,
// and at the investor when it is summoned. Each look locks the player's camera input, glides the
// target to its point, waits a second and gives the input back; a new look stops the running
// one. A look stopped before its end leaves the input locked until something unlocks it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/routine/Routine.h"

namespace presswork {

struct ActiveCurrencyChangeButtonIsAffordableForSessionEvent;
struct CameraSetInvestorTransformEvent;
struct MoveCameraToInvestorEvent;
struct TurnActiveCurrencyEvent;
struct UnlockMachineEvent;

class CameraSequenceController final : public engine::Component {
 public:
  static constexpr engine::Vector3 kFirstMachinePoint{15.57982f, 17.09768f, 15.53244f};
  static constexpr engine::Vector3 kCurrencySwitchButtonPoint{15.5f, 17.07087f, 120.6909f};
  static constexpr engine::Vector3 kInvestorPoint{60, 33, 34};
  static constexpr float kLookSeconds = 1;
  // The press machine whose opening points the player at the currency turn.
  static constexpr int kLastPressMachineIndex = 14;

  void LookAtFirstMachine();
  void LookAtCryptoUnlockButton();
  void LookAtInestor(std::function<void()> completeCallback);
  void StopSequence();
  bool IsRunning() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Look(engine::Vector3 point, std::function<void()> callback);
  engine::Routine LookRoutine(engine::Vector3 point, float wait, std::function<void()> callback);
  void OnTurnActiveCurrency(TurnActiveCurrencyEvent& e);
  void OnUnlockMachine(UnlockMachineEvent& e);
  void OnTurnAffordable(ActiveCurrencyChangeButtonIsAffordableForSessionEvent& e);
  void OnMoveToInvestor(MoveCameraToInvestorEvent& e);
  void OnSetInvestorTransform(CameraSetInvestorTransformEvent& e);

  engine::RoutineHandle routine_;
};

}  // namespace presswork
