/*
 * Simulates playback by counting down seconds: Play logs the request and adds a voice, and Update
 * drains the voices that are neither paused nor looping and drops those that reach zero. Pausing
 * only sets a flag, so the remaining time is kept for Resume.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

namespace engine {

VoiceId NullAudioDevice::Play(const AudioClipRef& clip, VoiceSettings settings) {
  if (!clip) return kNoVoice;
  // A long headless run keeps the recent history only.
  if (played_.size() >= kMaxRecords) played_.erase(played_.begin(), played_.begin() + kMaxRecords / 2);
  played_.push_back({clip->name, settings.volume, settings.pitch, settings.loop});
  // A higher pitch shortens the voice: a 2 second clip at pitch 2 has 1 second remaining. Zero or
  // less counts as 1.
  const double pitch = settings.pitch > 0 ? settings.pitch : 1;
  Voice v;
  v.id = next_++;
  v.remaining = clip->Seconds() / pitch;
  v.loop = settings.loop;
  voices_.push_back(v);
  return v.id;
}

NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) {
  for (Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const {
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void NullAudioDevice::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = true;
}

void NullAudioDevice::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = false;
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  return v && !v->paused;
}

void NullAudioDevice::Vibrate(int milliseconds) {
  // At 4096 entries the oldest 2048 go in one erase, so the cost of shifting is paid rarely.
  if (vibrations_.size() >= kMaxRecords) vibrations_.erase(vibrations_.begin(), vibrations_.begin() + kMaxRecords / 2);
  vibrations_.push_back(milliseconds);
}

void NullAudioDevice::Update(double realSeconds) {
  for (Voice& v : voices_)
    if (!v.paused && !v.loop) v.remaining -= realSeconds;
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

}  // namespace engine
