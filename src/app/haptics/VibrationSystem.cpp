/*
 * Turns haptic presets into pulse lengths for the audio device, subject to device support and the
 * player's saved switch. TriggerHaptic adds a time limit on top of TriggerHapticIfEnabled, while
 * the switch itself calls the latter directly, so its confirming pulse is never dropped for coming
 * too soon.
 */
#include "src/app/haptics/VibrationSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/app/audio/AudioEvents.h"

namespace presswork {

void VibrationSystem::VisitSavedFields(SavedFieldVisitor& v) {
  v.Field("Vantor.Vibration.IsVibrationEnabled", isVibrationEnabled);
}

void VibrationSystem::Initialize() {
  BaseSystem::Initialize();
  isSupported = engine::Engine::Get().Audio().SupportsVibration();
}

int VibrationSystem::PulseMilliseconds(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return 8;
    case HapticPreset::Success: return 25;
    case HapticPreset::Warning: return 35;
    case HapticPreset::Failure: return 50;
    case HapticPreset::LightImpact: return 12;
    case HapticPreset::MediumImpact: return 22;
    case HapticPreset::HeavyImpact: return 40;
  }
  // Reached only by a value outside the enum.
  return 0;
}

void VibrationSystem::TriggerHapticIfEnabled(HapticPreset preset) {
  if (isSupported && isVibrationEnabled) engine::Engine::Get().Audio().Vibrate(PulseMilliseconds(preset));
}

void VibrationSystem::TriggerHaptic(HapticPreset preset) {
  if (!isVibrationEnabled) return;
  const double now = engine::Time::GameTime();
  // A dropped pulse does not move lastHapticTime, so a steady burst still pulses now and then:
  // after one at 10.00 s, 10.04 is dropped and 10.06 plays. A negative time means there was no
  // pulse yet.
  if (lastHapticTime >= 0 && now - lastHapticTime <= kMinimumInterval) return;
  TriggerHapticIfEnabled(preset);
  lastHapticTime = now;
}

bool VibrationSystem::ChangeVibrationStatus() {
  isVibrationEnabled = !isVibrationEnabled;
  Save();
  VibrationChangeEvent::Create(isVibrationEnabled).Send();
  // Felt only when vibration was just turned on: the player's confirmation.
  TriggerHapticIfEnabled(HapticPreset::MediumImpact);
  return isVibrationEnabled;
}

}  // namespace presswork
