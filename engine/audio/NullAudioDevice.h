#pragma once
// The device of tests and headless runs: nothing is heard, but every request is written down,
// so a test can read what a tap played and which pulses the motor would have given. Voices run
// for their clip's length on the real time the engine hands to Update.

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

struct PlayedSound {
  std::string clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
};

class NullAudioDevice final : public AudioDevice {
 public:
  static constexpr size_t kMaxRecords = 4096;

  const char* Name() const override { return "null"; }
  VoiceId Play(const AudioClipRef& clip, VoiceSettings settings) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(double realSeconds) override;

  bool SupportsVibration() const override { return supportsVibration_; }
  void SetSupportsVibration(bool supported) { supportsVibration_ = supported; }
  void Vibrate(int milliseconds) override;

  const std::vector<PlayedSound>& Played() const { return played_; }
  const std::vector<int>& Vibrations() const { return vibrations_; }
  void ClearRecords() {
    played_.clear();
    vibrations_.clear();
  }

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    double remaining = 0;  // seconds; ignored while looping
    bool loop = false;
    bool paused = false;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::vector<Voice> voices_;
  std::vector<PlayedSound> played_;
  std::vector<int> vibrations_;
  VoiceId next_ = 1;
  bool supportsVibration_ = true;
};

}  // namespace engine
