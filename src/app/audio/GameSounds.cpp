/*
 * Writes the game's sounds and music as lists of notes and has the synthesiser turn them into
 * clips. Note gives the pitches, Clip and MusicLoop build the clips, and the two public functions
 * store them in records inside function-local statics, so callers may keep pointers to the
 * entries.
 */
#include "src/app/audio/GameSounds.h"

#include <cmath>
#include <memory>

#include "engine/audio/Synth.h"

namespace presswork {
namespace {

using engine::SynthNote;
using engine::Waveform;

// The span only views the caller's list, which lives until the end of the calling expression, so
// the notes have to be used up before this returns.
engine::AudioClipRef Clip(const char* name, std::initializer_list<SynthNote> notes, double length = 0) {
  return std::make_shared<const engine::AudioClip>(
      engine::Synthesize(name, std::span<const SynthNote>(notes.begin(), notes.size()), 22050, length));
}

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz and 3 about 523 Hz, a
// C.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

// Four bars of a I-vi-IV-V progression in C, two beats a chord at 96 beats a minute, with a
// walking bass: quiet enough to play under the factory for a long time.
engine::AudioClipRef MusicLoop() {
  // A beat is 0.625 s, so a bar of two beats takes 1.25 s and the loop 5 s.
  constexpr double kBeat = 60.0 / 96.0;
  const int chords[4][3] = {{-9, -5, -2}, {0, -9, -5}, {-4, 0, 3}, {-2, 2, 5}};  // C, Am, F, G (from A4)
  // Each bass note lies 24 semitones, two octaves, below its chord's root: -9 becomes -33.
  const int bass[4] = {-33, -24, -28, -26};
  std::vector<SynthNote> notes;
  for (int bar = 0; bar < 4; ++bar) {
    const double start = bar * 2 * kBeat;
    // Counts half beats. The remainder by 3 wraps to the first tone, so bar 0 plays -9, -5, -2,
    // -9, one every 0.3125 s; each is given 0.5625 s and so overlaps the next.
    for (int beat = 0; beat < 4; ++beat) {
      const int tone = chords[bar][beat % 3];
      notes.push_back({start + beat * kBeat / 2, kBeat * 0.9, Note(tone), Note(tone), 0.16f, Waveform::Triangle, 0.01});
    }
    notes.push_back({start, 2 * kBeat, Note(bass[bar]), Note(bass[bar]), 0.22f, Waveform::Sine, 0.02});
  }
  // The length is given as the full 5 s, where the pattern comes round, although the last tone
  // would run to 4.6875 + 0.5625 = 5.25 s.
  return std::make_shared<const engine::AudioClip>(engine::Synthesize("Music1", notes, 22050, 8 * kBeat));
}

}  // namespace

const std::vector<Sound>& GameUiSounds() {
  // Made once per process and never changed: every engine shares the same clips.
  static const std::vector<Sound> sounds = [] {
    std::vector<Sound> list;
    list.push_back({SoundType::ButtonClick, "Click",
                    Clip("Click", {{0, 0.045, 1800, 900, 0.5f, Waveform::Sine, 0.001},
                                   {0, 0.012, 4000, 4000, 0.12f, Waveform::Noise, 0.001}})});
    // Rises seven semitones, a fifth; the second note enters at 0.06 s, just before the first ends
    // at 0.07 s. The switch-off sound swaps the two.
    list.push_back({SoundType::ToggleButtonEnabled, "ToggleOn",
                    Clip("ToggleOn", {{0, 0.07, Note(3), Note(3), 0.4f, Waveform::Triangle},
                                      {0.06, 0.09, Note(10), Note(10), 0.4f, Waveform::Triangle}})});
    list.push_back({SoundType::ToggleButtonDisabled, "ToggleOff",
                    Clip("ToggleOff", {{0, 0.07, Note(10), Note(10), 0.4f, Waveform::Triangle},
                                       {0.06, 0.09, Note(3), Note(3), 0.4f, Waveform::Triangle}})});
    list.push_back({SoundType::CurrencyUpdate, "CurrencyUpdate",
                    Clip("CurrencyUpdate", {{0, 0.25, Note(15), Note(15), 0.3f, Waveform::Sine},
                                            {0.05, 0.3, Note(22), Note(22), 0.25f, Waveform::Sine},
                                            {0.05, 0.3, Note(27), Note(27), 0.1f, Waveform::Triangle}})});
    return list;
  }();
  return sounds;
}

const std::vector<Music>& GameMusicList() {
  static const std::vector<Music> music = [] {
    std::vector<Music> list;
    Music m;
    m.type = MusicType::Music1;
    m.name = "Music1";
    m.clip = MusicLoop();
    m.volume = 0.5f;
    // MusicSystem::Play copies this flag to the source before starting the track.
    m.loop = true;
    list.push_back(std::move(m));
    return list;
  }();
  return music;
}

}  // namespace presswork
