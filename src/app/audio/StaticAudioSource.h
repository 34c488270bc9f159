#pragma once
// The one audio source a sound or music system plays through, on a scene object of its own
// named "SoundAudioSource" or "MusicAudioSource" under the system's object, so it lives as
// long as the system. Interface sounds have no place in the world, so where the source sits
// does not change what is heard.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace presswork {

template <class T>
class StaticAudioSource {
 public:
  StaticAudioSource() = default;
  StaticAudioSource(engine::Transform& parent, std::string_view dataName) {
    engine::SceneObject& o = engine::SceneObject::Create(std::string(dataName) + "AudioSource", &parent);
    audioSource = &o.AddComponent<engine::AudioSource>();
    audioSource->SetPlayOnAwake(false);
  }

  engine::AudioSource* Source() const { return audioSource.Get(); }

  void Play(const T& data, bool playOneShot) {
    engine::AudioSource* source = audioSource.Get();
    if (!source || !data.clip) return;
    if (playOneShot) {
      source->PlayOneShot(data.clip, data.volume);
      return;
    }
    source->SetClip(data.clip);
    source->SetVolume(data.volume);
    source->SetPitch(data.pitch);
    source->Play();
  }

 private:
  engine::Ref<engine::AudioSource> audioSource;
};

// Whitespace-only names count as no name: the lookup then goes by type.
bool IsBlankName(std::string_view name);

// The first entry whose name matches, or with a blank name the first of the type; null if none.
template <class T, class Type>
const T* FindAudioData(const std::vector<T>& list, std::string_view name, Type type) {
  const bool byType = IsBlankName(name);
  for (const T& entry : list)
    if (byType ? entry.type == type : entry.name == name) return &entry;
  return nullptr;
}

}  // namespace presswork
