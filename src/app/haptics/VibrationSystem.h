#pragma once
// Haptic pulses and the player's vibration switch ("Vantor.Vibration.IsVibrationEnabled", off
// on a first launch). Pulses go to the engine's audio device, which drives the vibration motor
// where there is one (the browser's vibration call; nothing on the desktop). The Trigger…()
// calls are rate-limited: a pulse within 0.05 s of game time of the last one is dropped, so a
// burst of purchases does not become one long buzz.

#include "src/framework/systems/BaseSystem.h"

namespace presswork {

enum class HapticPreset { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6 };

class VibrationSystem : public BaseSystem<VibrationSystem> {
 public:
  static constexpr double kMinimumInterval = 0.05;

  // Plays the preset when the device supports haptics and vibration is on.
  void TriggerHapticIfEnabled(HapticPreset preset);
  // The same, at most once per kMinimumInterval of game time.
  void TriggerHaptic(HapticPreset preset);
  void TriggerSelection() { TriggerHaptic(HapticPreset::Selection); }
  void TriggerSuccess() { TriggerHaptic(HapticPreset::Success); }
  void TriggerWarning() { TriggerHaptic(HapticPreset::Warning); }
  void TriggerFailure() { TriggerHaptic(HapticPreset::Failure); }
  void TriggerLight() { TriggerHaptic(HapticPreset::LightImpact); }
  void TriggerMedium() { TriggerHaptic(HapticPreset::MediumImpact); }
  void TriggerHeavy() { TriggerHaptic(HapticPreset::HeavyImpact); }
  bool ChangeVibrationStatus();
  bool IsVibrationEnabled() const { return isVibrationEnabled; }
  void SetIsVibrationEnabled(bool enabled) { isVibrationEnabled = enabled; }
  bool IsSupported() const { return isSupported; }

  // How long the motor runs for each preset, in milliseconds.
  static int PulseMilliseconds(HapticPreset preset);

  void SetDefaults() override { isVibrationEnabled = false; }
  void Initialize() override;
  void VisitSavedFields(SavedFieldVisitor& v) override;

 private:
  // Game time of the last rate-limited pulse; below zero before the first. Kept per run (the
  // registry's lifetime), so a new game does not inherit the last one's clock.
  double lastHapticTime = -1;
  bool isVibrationEnabled = true;
  bool isSupported = false;
};

}  // namespace presswork
