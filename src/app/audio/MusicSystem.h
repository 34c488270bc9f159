#pragma once
// The music player and the player's music switch ("Vantor.Music.IsMusicEnabled", on by
// default). The switch pauses and resumes what is playing; a track's loop flag is applied.

#include <string_view>
#include <vector>

#include "src/app/audio/AudioData.h"
#include "src/app/audio/StaticAudioSource.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class MusicSystem : public BaseSystem<MusicSystem> {
 public:
  MusicSystem() = default;
  explicit MusicSystem(std::vector<Music> music) : musicList(std::move(music)) {}

  void Play(std::string_view name, MusicType type = MusicType::None);
  void Pause();
  void UnPause(std::string_view name = {}, MusicType type = MusicType::None);
  void Stop();
  bool ChangeMusicStatus();
  bool IsMusicEnabled() const { return isMusicEnabled; }
  void SetIsMusicEnabled(bool enabled) { isMusicEnabled = enabled; }
  engine::AudioSource* AudioSource() const { return staticAudioSource.Source(); }

  void Initialize() override;
  void VisitSavedFields(SavedFieldVisitor& v) override;

 private:
  const Music* GetMusicData(std::string_view name, MusicType type) const;

  std::vector<Music> musicList;  // authored
  StaticAudioSource<Music> staticAudioSource;
  bool isMusicEnabled = true;
};

}  // namespace presswork
