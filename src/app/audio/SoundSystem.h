#pragma once
// Interface sounds and the player's sound switch ("Vantor.Sound.IsSoundEnabled", on by
// default). Sounds play one-shot over each other on the system's own source.

#include <string_view>
#include <vector>

#include "src/app/audio/AudioData.h"
#include "src/app/audio/StaticAudioSource.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class SoundSystem : public BaseSystem<SoundSystem> {
 public:
  SoundSystem() = default;
  explicit SoundSystem(std::vector<Sound> sounds) : uiSounds(std::move(sounds)) {}

  // soundData null: looked up by name, or by type when the name is blank.
  void PlayUI(const Sound* soundData, std::string_view name = {}, SoundType type = SoundType::None);
  void PlayUI(SoundType type) { PlayUI(nullptr, {}, type); }
  const Sound* GetSoundData(std::string_view name, SoundType type) const;
  // Flips the switch, stores it and announces it; answers the new value.
  bool ChangeSoundStatus();
  bool IsSoundEnabled() const { return isSoundEnabled; }
  void SetIsSoundEnabled(bool enabled) { isSoundEnabled = enabled; }
  engine::AudioSource* AudioSource() const { return uiStaticAudioSource.Source(); }

  void Initialize() override;
  void VisitSavedFields(SavedFieldVisitor& v) override;

 private:
  std::vector<Sound> uiSounds;  // authored
  StaticAudioSource<Sound> uiStaticAudioSource;
  bool isSoundEnabled = true;
};

}  // namespace presswork
