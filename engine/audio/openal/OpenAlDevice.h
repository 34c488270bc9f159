#pragma once
// Sound through OpenAL (the desktop client's device). Each clip becomes one 16-bit buffer the
// first time it plays; voices take sources from a fixed set, and a finished voice gives its
// source back at the next update. Built only where OpenAL is found (apps/desktop).

#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

class OpenAlDevice final : public AudioDevice {
 public:
  static constexpr int kMaxVoices = 32;

  // Null (with a log line) when there is no sound device to open.
  static std::unique_ptr<OpenAlDevice> Open();
  ~OpenAlDevice() override;

  const char* Name() const override { return "openal"; }
  VoiceId Play(const AudioClipRef& clip, VoiceSettings settings) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void Update(double realSeconds) override;

 private:
  struct Buffer {
    AudioClipRef clip;  // held, so the buffer's clip cannot be freed and its address reused
    unsigned int buffer = 0;
  };
  struct Voice {
    VoiceId id = 0;  // 0: the source is free
    unsigned int source = 0;
  };
  OpenAlDevice(void* device, void* context);
  unsigned int BufferOf(const AudioClipRef& clip);
  const Voice* Find(VoiceId voice) const;
  Voice* Find(VoiceId voice) { return const_cast<Voice*>(static_cast<const OpenAlDevice*>(this)->Find(voice)); }

  void* device_ = nullptr;
  void* context_ = nullptr;
  std::vector<Buffer> buffers_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
