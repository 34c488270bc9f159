#pragma once
// A component that plays clips on the engine's audio device: one clip of its own (set, then
// Play, Pause, UnPause, Stop) and any number of one-shots over it, each on a voice of its own.
// Its voice stops when the component is destroyed.

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
 public:
  const AudioClipRef& Clip() const { return clip_; }
  void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }
  float Volume() const { return volume_; }
  void SetVolume(float volume) { volume_ = volume; }
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch) { pitch_ = pitch; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Restarts the source's own clip from the beginning.
  void Play();
  void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  bool IsPlaying() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  AudioClipRef clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool playOnAwake_ = false;
  bool paused_ = false;
  VoiceId voice_ = kNoVoice;
};

}  // namespace engine
