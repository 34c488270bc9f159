#include "src/camera/CameraSequenceController.h"

#include <utility>

#include "engine/core/Engine.h"
#include "src/camera/CameraEvents.h"
#include "src/economy/CurrencyEvents.h"
#include "src/production/MachineEvents.h"
#include "src/camera/CameraControlEvents.h"

namespace presswork {

bool CameraSequenceController::IsRunning() const {
  // The engine's existence is checked before it is asked for, since OnDisable also comes through
  // here.
  return !routine_.IsNull() && engine::Engine::Exists() && engine::Engine::Get().Routines().IsRunning(routine_);
}

void CameraSequenceController::StopSequence() {
  // A stopped look never gets past its wait, so its callback is not called.
  if (IsRunning()) StopRoutine(routine_);
  routine_ = {};
}

// The parameters are taken by value because the routine outlives the call that started it;
// references could dangle after the wait.
engine::Routine CameraSequenceController::LookRoutine(engine::Vector3 point, float wait,
                                                      std::function<void()> callback) {
  ToggleCameraInputEvent::Create(false).Send();
  SetCameraPositionEvent::Create(point, false).Send();
  co_await engine::WaitForSeconds(wait);
  ToggleCameraInputEvent::Create(true).Send();
  // Cleared before the callback, which may start another look. Clearing afterwards would wipe the
  // new handle, and StopSequence would find this routine still recorded as the running one.
  routine_ = {};
  if (callback) callback();
}

void CameraSequenceController::Look(engine::Vector3 point, std::function<void()> callback) {
  StopSequence();
  routine_ = StartRoutine(LookRoutine(point, kLookSeconds, std::move(callback)));
}

void CameraSequenceController::LookAtFirstMachine() { Look(kFirstMachinePoint, {}); }
void CameraSequenceController::LookAtCryptoUnlockButton() { Look(kCurrencySwitchButtonPoint, {}); }
void CameraSequenceController::LookAtInestor(std::function<void()> completeCallback) {
  Look(kInvestorPoint, std::move(completeCallback));
}

void CameraSequenceController::OnTurnActiveCurrency(TurnActiveCurrencyEvent&) { LookAtFirstMachine(); }

void CameraSequenceController::OnUnlockMachine(UnlockMachineEvent& e) {
  // Both tests matter, as other machine types can use the same index.
  if (e.MachineType == MachineType::Press && e.machineIndex == kLastPressMachineIndex) LookAtCryptoUnlockButton();
}

void CameraSequenceController::OnTurnAffordable(ActiveCurrencyChangeButtonIsAffordableForSessionEvent&) {
  LookAtCryptoUnlockButton();
}

void CameraSequenceController::OnMoveToInvestor(MoveCameraToInvestorEvent& e) { LookAtInestor(e.OnCompleteCallback); }

void CameraSequenceController::OnSetInvestorTransform(CameraSetInvestorTransformEvent&) {
  StopSequence();
  SetCameraPositionEvent::Create(kInvestorPoint, false).Send();
}

void CameraSequenceController::OnEnable() {
  EventManager::RegisterHandler(this, &CameraSequenceController::OnTurnActiveCurrency);
  EventManager::RegisterHandler(this, &CameraSequenceController::OnUnlockMachine);
  EventManager::RegisterHandler(this, &CameraSequenceController::OnTurnAffordable);
  EventManager::RegisterHandler(this, &CameraSequenceController::OnMoveToInvestor);
  EventManager::RegisterHandler(this, &CameraSequenceController::OnSetInvestorTransform);
}

// Mirrors OnEnable: a handler added there must be removed here too. The look is stopped last, once
// no event can start a new one through these handlers.
void CameraSequenceController::OnDisable() {
  EventManager::UnregisterHandler(this, &CameraSequenceController::OnTurnActiveCurrency);
  EventManager::UnregisterHandler(this, &CameraSequenceController::OnUnlockMachine);
  EventManager::UnregisterHandler(this, &CameraSequenceController::OnTurnAffordable);
  EventManager::UnregisterHandler(this, &CameraSequenceController::OnMoveToInvestor);
  EventManager::UnregisterHandler(this, &CameraSequenceController::OnSetInvestorTransform);
  StopSequence();
}

}  // namespace presswork
