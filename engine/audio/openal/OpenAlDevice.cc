/*
 * Maps voice numbers onto a fixed set of OpenAL sources created up front. Play uploads the clip if
 * it is new, claims a source whose id is 0 and gives it the next number. Stop, or Update once the
 * source has run out, sets the id back to 0, after which the old number finds nothing.
 */
#include "engine/audio/openal/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::Info("No sound device; playing silently");
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  // A context that was created but could not be made current still has to be destroyed before its
  // device is closed.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::Warning("The sound device gave no context; playing silently");
    return nullptr;
  }
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context));
}

OpenAlDevice::OpenAlDevice(void* device, void* context) : device_(device), context_(context) {
  voices_.resize(kMaxVoices);
  for (Voice& v : voices_) alGenSources(1, &v.source);
}

OpenAlDevice::~OpenAlDevice() {
  // The order matters: OpenAL refuses to delete a buffer still attached to a source, so the
  // sources go first, and the context is released as current before it is destroyed.
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alDeleteSources(1, &v.source);
  }
  for (Buffer& b : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned int OpenAlDevice::BufferOf(const AudioClipRef& clip) {
  // Clips are matched by pointer, not by content, so two equal clips get two buffers. A buffer
  // then stays until the device is destroyed.
  for (const Buffer& b : buffers_)
    if (b.clip == clip) return b.buffer;
  std::vector<int16_t> pcm(clip->samples.size());
  // Clamping first keeps the result within 16 bits: 1.0 becomes 32767, -1.0 becomes -32767, and
  // 1.5 is held at 32767.
  std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(),
                 [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  Buffer b{clip, 0};
  alGenBuffers(1, &b.buffer);
  alBufferData(b.buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->sampleRate);
  buffers_.push_back(b);
  return b.buffer;
}

VoiceId OpenAlDevice::Play(const AudioClipRef& clip, VoiceSettings settings) {
  if (!clip || clip->samples.empty()) return kNoVoice;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id == 0; });
  // All busy: the sound is dropped rather than cutting off one that plays.
  if (free == voices_.end()) return kNoVoice;
  const ALuint source = free->source;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
  alSourcef(source, AL_GAIN, std::max(settings.volume, 0.0f));
  alSourcef(source, AL_PITCH, settings.pitch > 0 ? settings.pitch : 1.0f);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
  alSourcePlay(source);
  free->id = next_++;
  // When the counter wraps it skips 0, which marks a free source as well as no voice.
  if (next_ == kNoVoice) next_ = 1;
  return free->id;
}

const OpenAlDevice::Voice* OpenAlDevice::Find(VoiceId voice) const {
  // Free sources carry id 0, so without this check kNoVoice would match the first of them.
  if (voice == kNoVoice) return nullptr;
  for (const Voice& v : voices_)
    if (v.id == voice) return &v;
  return nullptr;
}

void OpenAlDevice::Stop(VoiceId voice) {
  if (Voice* v = Find(voice)) {
    alSourceStop(v->source);
    // The buffer can be detached only after the stop, since OpenAL rejects the change on a playing
    // or paused source.
    alSourcei(v->source, AL_BUFFER, 0);
    v->id = 0;
  }
}

void OpenAlDevice::Pause(VoiceId voice) {
  if (const Voice* v = Find(voice)) alSourcePause(v->source);
}

void OpenAlDevice::Resume(VoiceId voice) {
  // On a paused source alSourcePlay continues from where it halted.
  if (const Voice* v = Find(voice)) alSourcePlay(v->source);
}

bool OpenAlDevice::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  if (!v) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(v->source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlDevice::Update(double) {
  for (Voice& v : voices_) {
    if (v.id == 0) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    // A paused source reports AL_PAUSED, so it keeps its voice number and position for Resume.
    if (state == AL_STOPPED) {
      alSourcei(v.source, AL_BUFFER, 0);
      v.id = 0;
    }
  }
}

}  // namespace engine
