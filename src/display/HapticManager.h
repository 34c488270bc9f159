#pragma once
// The factory's haptic pulses: a medium one for a machine bought or upgraded, a heavy one for a
// new band. Won and failed levels are heard but give no pulse. The pulses are rate-limited by
// the vibration system, so each purchase asks for one pulse only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace presswork {

class VibrationSystem;
struct BandUnlockEvent;
struct GameFailedEvent;
struct GameWonEvent;
struct PrintMachineUnlockedEvent;
struct UnlockMachineEvent;
struct UpgradeMachineEvent;

class HapticManager : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpgradeMachine(UpgradeMachineEvent& e);
  void OnPrintMachineUnlocked(PrintMachineUnlockedEvent& e);
  void OnUnlockMachine(UnlockMachineEvent& e);
  void OnBandUnlock(BandUnlockEvent& e);
  void OnGameWon(GameWonEvent& e);
  void OnGameFailed(GameFailedEvent& e);
  VibrationSystem* Vibration();

  engine::Ref<VibrationSystem> _vibrationSystem;
};

}  // namespace presswork
