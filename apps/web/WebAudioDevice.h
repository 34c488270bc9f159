#pragma once
// Sound through the page's Web Audio, and vibration through navigator.vibrate where the browser
// has it (phones; desktops have none). The page's audio context starts suspended until the
// player's first touch or key (browsers allow sound only after a gesture); sounds asked for
// before that are silent. A pause is a stop that remembers where the voice was.

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace presswork::web {

class WebAudioDevice final : public engine::AudioDevice {
 public:
  // Null when the browser has no Web Audio.
  static std::unique_ptr<WebAudioDevice> Open();

  const char* Name() const override { return "webaudio"; }
  engine::VoiceId Play(const engine::AudioClipRef& clip, engine::VoiceSettings settings) override;
  void Stop(engine::VoiceId voice) override;
  void Pause(engine::VoiceId voice) override;
  void Resume(engine::VoiceId voice) override;
  bool IsPlaying(engine::VoiceId voice) const override;
  void Update(double realSeconds) override;

  bool SupportsVibration() const override { return vibration_; }
  void Vibrate(int milliseconds) override;

 private:
  explicit WebAudioDevice(bool vibration) : vibration_(vibration) {}
  int ClipId(const engine::AudioClipRef& clip);

  struct Uploaded {
    engine::AudioClipRef clip;  // held, so its address is never reused by another clip
    int id = 0;
  };
  std::vector<Uploaded> clips_;
  engine::VoiceId next_ = 1;
  bool vibration_ = false;
};

}  // namespace presswork::web
