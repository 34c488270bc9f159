#include "src/app/audio/LevelMusic.h"

#include "src/app/audio/AudioEvents.h"
#include "src/app/audio/MusicSystem.h"
#include "src/sdk/LevelEvents.h"

namespace presswork {

void LevelMusic::OnEnable() {
  EventManager::RegisterHandler(this, &LevelMusic::OnLevelLoaded);
  EventManager::RegisterHandler(this, &LevelMusic::OnMusicStatusChanged);
}

void LevelMusic::OnDisable() {
  EventManager::UnregisterHandler(this, &LevelMusic::OnLevelLoaded);
  EventManager::UnregisterHandler(this, &LevelMusic::OnMusicStatusChanged);
}

void LevelMusic::OnLevelLoaded(LevelLoadedEvent&) {
  if (MusicSystem* music = Vantor::GetSystem<MusicSystem>()) music->Play({}, track);
}

void LevelMusic::OnMusicStatusChanged(MusicStatusChangedEvent& e) {
  // A track that is loaded resumes where it paused (the music system does that); only a
  // switch turned on before anything played starts the track.
  MusicSystem* music = Vantor::GetSystem<MusicSystem>();
  if (music && e.MusicStatus && music->AudioSource() && !music->AudioSource()->Clip()) music->Play({}, track);
}

}  // namespace presswork
