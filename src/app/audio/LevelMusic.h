#pragma once
// Starts the game's track when a level is loaded and when the player switches music back on
// with nothing loaded, so the music switch always has something to pause and resume.

#include "engine/core/Component.h"
#include "src/app/audio/AudioData.h"

namespace presswork {

struct LevelLoadedEvent;
struct MusicStatusChangedEvent;

class LevelMusic : public engine::Component {
 public:
  LevelMusic() = default;
  explicit LevelMusic(MusicType track) : track(track) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded(LevelLoadedEvent& e);
  void OnMusicStatusChanged(MusicStatusChangedEvent& e);

  MusicType track = MusicType::Music1;
};

}  // namespace presswork
