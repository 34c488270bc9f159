#pragma once
// Where sound (and the device's vibration motor) goes. One device per engine: the null device
// for tests and headless runs, OpenAL on the desktop, Web Audio in the browser. Sources ask it
// for voices; a voice is a number the device gave out, and a finished or stopped voice simply
// stops answering as playing.

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual const char* Name() const = 0;
  // Starts the clip on a new voice; kNoVoice when the device cannot play it.
  virtual VoiceId Play(const AudioClipRef& clip, VoiceSettings settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  // Started and neither finished, stopped nor paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Once a frame, with the real time that passed (devices that keep their own clock ignore it).
  virtual void Update(double /*realSeconds*/) {}

  // A pulse of the vibration motor, where the device has one.
  virtual bool SupportsVibration() const { return false; }
  virtual void Vibrate(int /*milliseconds*/) {}
};

}  // namespace engine
