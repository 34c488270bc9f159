/*
 * Renders notes additively into one zeroed buffer: each note adds its wave, scaled by volume and
 * envelope, over its own stretch of samples, and the sum is clamped at the end. The noise state
 * starts from a fixed seed and runs on from note to note within a call.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

float Wave(Waveform wave, double phase, uint32_t& noise) {
  // Phase counts cycles and only its fraction matters: 2.25 reads as 0.25, where the sine is at 1
  // and the triangle at 0.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2 * std::numbers::pi * p));
    case Waveform::Square: return p < 0.5 ? 0.6f : -0.6f;  // softer than full scale: squares sound loud
    case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
    case Waveform::Noise:
      noise = noise * 1664525u + 1013904223u;
      // The top 24 bits over 2^23 span 0 to just under 2, which the subtraction moves to [-1, 1).
      return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  return 0;
}

}  // namespace

AudioClip Synthesize(std::string name, std::span<const SynthNote> notes, int sampleRate, double length) {
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = std::max(sampleRate, 1);
  double end = length;
  if (end <= 0)
    for (const SynthNote& n : notes) end = std::max(end, n.start + n.seconds);
  // Less a hair, so a length that is a whole number of samples in decimal is not rounded up.
  clip.samples.assign(static_cast<size_t>(std::ceil(end * clip.sampleRate - 1e-6)), 0.0f);
  const double dt = 1.0 / clip.sampleRate;
  uint32_t noise = 0x2545F491u;
  for (const SynthNote& n : notes) {
    if (n.seconds <= 0) continue;
    const size_t first = static_cast<size_t>(std::max(0.0, n.start) * clip.sampleRate);
    const size_t count = static_cast<size_t>(n.seconds * clip.sampleRate);
    // From 440 to 880 Hz the ratio is 2, so halfway through the pitch is 440 * 2^0.5, about 622
    // Hz. A frequency of zero or less at either end disables the glide.
    const double ratio = n.startHz > 0 && n.endHz > 0 ? static_cast<double>(n.endHz) / n.startHz : 1;
    double phase = 0;
    for (size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
      const double t = static_cast<double>(i) * dt;
      const double u = t / n.seconds;
      const double hz = n.startHz * std::pow(ratio, u);
      const double attack = n.attack > 0 ? std::min(1.0, t / n.attack) : 1.0;
      const double decay = (1 - u) * (1 - u);
      clip.samples[first + i] += static_cast<float>(n.volume * attack * decay) * Wave(n.wave, phase, noise);
      // Summing the phase step by step keeps the wave continuous while the pitch changes.
      phase += hz * dt;
    }
  }
  for (float& s : clip.samples) s = std::clamp(s, -1.0f, 1.0f);
  return clip;
}

}  // namespace engine
