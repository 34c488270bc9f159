#pragma once
// A small tone generator for sounds made in code: notes with a waveform, a pitch that glides
// from a start to an end frequency, and an envelope (a short attack, then a decay to silence at
// the note's end), mixed into one clip. Deterministic: the same notes give the same samples.

#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Waveform { Sine, Square, Triangle, Noise };

struct SynthNote {
  double start = 0;      // seconds into the clip
  double seconds = 0.1;  // length, envelope included
  float startHz = 440;
  float endHz = 440;     // the pitch glides exponentially from startHz to endHz
  float volume = 0.5f;
  Waveform wave = Waveform::Sine;
  double attack = 0.004;  // seconds to full volume
};

// length 0: the clip ends with its last note. Samples are clamped to [-1, 1].
AudioClip Synthesize(std::string name, std::span<const SynthNote> notes, int sampleRate = 22050, double length = 0);

}  // namespace engine
