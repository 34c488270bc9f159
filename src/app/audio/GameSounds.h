#pragma once
// The game's sounds and its music, synthesised in code the first time they are asked for:
// a click for buttons, a rising and a falling blip for switches turned on and off, a chime
// for money arriving, and a short loop of soft chords for "Music1".

#include <vector>

#include "src/app/audio/AudioData.h"

namespace presswork {

const std::vector<Sound>& GameUiSounds();
const std::vector<Music>& GameMusicList();

}  // namespace presswork
