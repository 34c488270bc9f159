/*
 * Plays interface sounds as one-shots behind a saved switch, and supplies the blank-name test used
 * by the lookup shared with the music system.
 */
#include "src/app/audio/SoundSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "src/app/audio/AudioEvents.h"

namespace presswork {

bool IsBlankName(std::string_view name) {
  // An empty name passes as blank. The unsigned char parameter matters, as isspace is undefined
  // for negative values.
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void SoundSystem::VisitSavedFields(SavedFieldVisitor& v) { v.Field("Vantor.Sound.IsSoundEnabled", isSoundEnabled); }

void SoundSystem::Initialize() {
  BaseSystem::Initialize();
  uiStaticAudioSource = StaticAudioSource<Sound>(GetTransform(), "Sound");
}

const Sound* SoundSystem::GetSoundData(std::string_view name, SoundType type) const {
  return FindAudioData(uiSounds, name, type);
}

void SoundSystem::PlayUI(const Sound* soundData, std::string_view name, SoundType type) {
  if (!soundData) soundData = GetSoundData(name, type);
  // The switch is read only as a sound starts; turning it off does not cut one already playing.
  if (soundData && isSoundEnabled) uiStaticAudioSource.Play(*soundData, true);
}

bool SoundSystem::ChangeSoundStatus() {
  isSoundEnabled = !isSoundEnabled;
  Save();
  SoundStatusChangedEvent::Create(isSoundEnabled).Send();
  return isSoundEnabled;
}

}  // namespace presswork
