/*
 * Turns factory events into vibration requests. Handlers are registered while the component is
 * enabled; each one that pulses fetches the vibration system and asks for a single pulse, or does
 * nothing when there is no system. OnDisable mirrors OnEnable, so a handler added to one has to be
 * added to the other.
 */
#include "src/display/HapticManager.h"

#include "src/app/haptics/VibrationSystem.h"
#include "src/app/states/GameStateEvents.h"
#include "src/production/MachineEvents.h"

namespace presswork {

VibrationSystem* HapticManager::Vibration() { return Vantor::GetSystem(_vibrationSystem); }

void HapticManager::OnEnable() {
  EventManager::RegisterHandler(this, &HapticManager::OnUpgradeMachine);
  EventManager::RegisterHandler(this, &HapticManager::OnPrintMachineUnlocked);
  EventManager::RegisterHandler(this, &HapticManager::OnUnlockMachine);
  EventManager::RegisterHandler(this, &HapticManager::OnBandUnlock);
  EventManager::RegisterHandler(this, &HapticManager::OnGameWon);
  EventManager::RegisterHandler(this, &HapticManager::OnGameFailed);
}

void HapticManager::OnDisable() {
  EventManager::UnregisterHandler(this, &HapticManager::OnUpgradeMachine);
  EventManager::UnregisterHandler(this, &HapticManager::OnPrintMachineUnlocked);
  EventManager::UnregisterHandler(this, &HapticManager::OnUnlockMachine);
  EventManager::UnregisterHandler(this, &HapticManager::OnBandUnlock);
  EventManager::UnregisterHandler(this, &HapticManager::OnGameWon);
  EventManager::UnregisterHandler(this, &HapticManager::OnGameFailed);
}

void HapticManager::OnUpgradeMachine(UpgradeMachineEvent&) {
  if (VibrationSystem* v = Vibration()) v->TriggerMedium();
}

void HapticManager::OnPrintMachineUnlocked(PrintMachineUnlockedEvent&) {
  if (VibrationSystem* v = Vibration()) v->TriggerMedium();
}

void HapticManager::OnUnlockMachine(UnlockMachineEvent& e) {
  // A band's unlock is announced twice, this first; a medium pulse here would take the rate
  // limit's slot and swallow the heavy one its BandUnlockEvent asks for.
  if (e.MachineType == MachineType::Band) return;
  // Covers every machine type except Band, which has already returned above.
  if (VibrationSystem* v = Vibration()) v->TriggerMedium();
}

// The only pulse a new band gets, since OnUnlockMachine leaves bands out. Without this event a
// band's unlock would go unfelt, and the order in which its two events arrive makes no difference.
void HapticManager::OnBandUnlock(BandUnlockEvent&) {
  if (VibrationSystem* v = Vibration()) v->TriggerHeavy();
}

void HapticManager::OnGameWon(GameWonEvent&) {}

void HapticManager::OnGameFailed(GameFailedEvent&) {}

}  // namespace presswork
