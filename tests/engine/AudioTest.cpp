// The engine's audio layer on its null device: what sources play is written down, voices end
// with their clip unless they loop, and pausing holds a voice without ending it.

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

AudioClipRef Tone(const char* name, double seconds) {
  // One steady note at 1000 samples a second, so 0.1 s gives 100 samples.
  const SynthNote note{0, seconds, 440, 440, 0.5f, Waveform::Sine};
  return std::make_shared<const AudioClip>(Synthesize(name, std::span<const SynthNote>(&note, 1), 1000));
}

TEST(AudioTest, ASourcesVoiceEndsWithItsClipUnlessItLoopsAndPausingHoldsIt) {
  Engine engine;
  // The cast is unchecked: it relies on a plain Engine coming with the null device, whose Played()
  // list the test reads.
  auto& device = static_cast<NullAudioDevice&>(engine.Audio());
  SceneObject& o = SceneObject::Create("Speaker");
  auto& source = o.AddComponent<AudioSource>();
  source.SetClip(Tone("Beep", 0.1));
  source.Play();
  source.PlayOneShot(Tone("Blip", 0.05), 0.5f);
  ASSERT_EQ(device.Played().size(), 2u);
  EXPECT_EQ(device.Played()[1].clip, "Blip");
  EXPECT_FLOAT_EQ(device.Played()[1].volume, 0.5f);
  EXPECT_TRUE(source.IsPlaying());
  source.Pause();
  // These frames add up to 0.4 s, four times the length of the beep, so a voice that kept running
  // while paused would have ended.
  for (int i = 0; i < 20; ++i) engine.Frame(0.02);
  EXPECT_FALSE(source.IsPlaying()) << "paused";
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying()) << "a pause does not use up the clip";
  // 0.12 s in all, just past the clip's 0.1 s.
  for (int i = 0; i < 6; ++i) engine.Frame(0.02);
  EXPECT_FALSE(source.IsPlaying()) << "the clip ended";

  source.SetLoop(true);
  source.Play();
  // Long enough for four rounds of the clip.
  for (int i = 0; i < 20; ++i) engine.Frame(0.02);
  EXPECT_TRUE(source.IsPlaying()) << "a loop goes on";
  // Destroyed while its loop is still playing; the frame after it has to run without the source.
  Destroy(o);
  engine.Frame(0.02);
}

TEST(AudioTest, SynthesisIsRepeatableAndStaysWithinFullScale) {
  // The notes overlap from 0.1 to 0.2 s, where their volumes add up to 1.8, so the peak check
  // below covers a mix that could exceed full scale.
  const SynthNote notes[] = {{0, 0.2, 300, 900, 0.9f, Waveform::Square}, {0.1, 0.2, 200, 200, 0.9f, Waveform::Noise}};
  const AudioClip a = Synthesize("a", notes, 8000);
  const AudioClip b = Synthesize("b", notes, 8000);
  // Covers the noise too, which must come out the same on each call.
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_EQ(a.samples.size(), 2400u) << "the last note ends at 0.3 s";
  float peak = 0;
  for (float s : a.samples) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, 1.0f);
  EXPECT_GT(peak, 0.3f) << "not silent";
}

}  // namespace
}  // namespace engine
