/*
 * Turns component calls into requests to the engine's audio device, remembering one voice number
 * for the source's own clip. Play replaces that voice, Pause and UnPause act on it, and one-shots
 * leave it untouched.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
AudioDevice& Device() { return Engine::Get().Audio(); }
}  // namespace

void AudioSource::Awake() {
  if (playOnAwake_) Play();
}

void AudioSource::Play() {
  AudioDevice& device = Device();
  if (voice_ != kNoVoice) device.Stop(voice_);
  paused_ = false;
  voice_ = clip_ ? device.Play(clip_, {volume_, pitch_, loop_}) : kNoVoice;
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
  if (clip) Device().Play(clip, {volume_ * volumeScale, pitch_, false});
}

void AudioSource::Pause() {
  // A voice that already finished is left alone, so paused_ marks only a sound that was really
  // halted.
  if (voice_ == kNoVoice || !Device().IsPlaying(voice_)) return;
  Device().Pause(voice_);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (voice_ == kNoVoice || !paused_) return;
  Device().Resume(voice_);
  paused_ = false;
}

void AudioSource::Stop() {
  if (voice_ != kNoVoice) Device().Stop(voice_);
  voice_ = kNoVoice;
  paused_ = false;
}

bool AudioSource::IsPlaying() const { return voice_ != kNoVoice && Device().IsPlaying(voice_); }

void AudioSource::OnDestroy() {
  // Stop reaches the device through the engine, so it needs one to exist.
  if (Engine::Exists()) Stop();
}

}  // namespace engine
