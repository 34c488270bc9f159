/*
 * Plays one track at a time on its own source, governed by a saved switch. Initialize must run
 * first, since without a source the playback calls do nothing. Pausing leaves the clip on the
 * source, which lets UnPause recognise the track and resume it.
 */
#include "src/app/audio/MusicSystem.h"

#include "src/app/audio/AudioEvents.h"

namespace presswork {

void MusicSystem::VisitSavedFields(SavedFieldVisitor& v) { v.Field("Vantor.Music.IsMusicEnabled", isMusicEnabled); }

void MusicSystem::Initialize() {
  BaseSystem::Initialize();
  staticAudioSource = StaticAudioSource<Music>(GetTransform(), "Music");
}

const Music* MusicSystem::GetMusicData(std::string_view name, MusicType type) const {
  // With no name and no type, "the track that is loaded": the source's own clip.
  if (IsBlankName(name) && type == MusicType::None) {
    engine::AudioSource* source = AudioSource();
    for (const Music& m : musicList)
      if (source && m.clip == source->Clip()) return &m;
  }
  return FindAudioData(musicList, name, type);
}

void MusicSystem::Play(std::string_view name, MusicType type) {
  const Music* data = GetMusicData(name, type);
  engine::AudioSource* source = AudioSource();
  if (!data || !isMusicEnabled || !source) return;
  // A track that is already playing is left alone, so calling Play at every level load does not
  // restart it.
  if (source->Clip() != data->clip || !source->IsPlaying()) {
    // Set here because StaticAudioSource::Play applies clip, volume and pitch but not looping.
    source->SetLoop(data->loop);
    staticAudioSource.Play(*data, false);
  }
}

void MusicSystem::Pause() {
  if (engine::AudioSource* source = AudioSource(); source && source->IsPlaying()) source->Pause();
}

void MusicSystem::UnPause(std::string_view name, MusicType type) {
  engine::AudioSource* source = AudioSource();
  if (!source || source->IsPlaying()) return;
  const Music* data = GetMusicData(name, type);
  // Resumes only if the track asked for is the one loaded; another track needs Play.
  if (data && isMusicEnabled && data->clip == source->Clip()) source->UnPause();
}

void MusicSystem::Stop() {
  if (engine::AudioSource* source = AudioSource()) source->Stop();
}

bool MusicSystem::ChangeMusicStatus() {
  // Flipped first, because Play and UnPause refuse to start anything while it is false.
  isMusicEnabled = !isMusicEnabled;
  Save();
  MusicStatusChangedEvent::Create(isMusicEnabled).Send();
  if (isMusicEnabled)
    UnPause();
  else
    Pause();
  return isMusicEnabled;
}

}  // namespace presswork
