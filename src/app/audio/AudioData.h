#pragma once
// The sound and music records the audio systems pick from, by name or by type.

#include <string>

#include "engine/audio/AudioClip.h"

namespace presswork {

enum class SoundType { None = 0, ButtonClick = 1, ToggleButtonEnabled = 2, ToggleButtonDisabled = 3, CurrencyUpdate = 4 };
enum class MusicType { None = 0, Music1 = 1 };

struct Sound {
  SoundType type = SoundType::None;
  std::string name;
  engine::AudioClipRef clip;
  float volume = 0.75f;
  float pitch = 1;
};

struct Music {
  MusicType type = MusicType::None;
  std::string name;
  engine::AudioClipRef clip;
  float volume = 0.75f;
  float pitch = 1;
  bool loop = false;
};

}  // namespace presswork
