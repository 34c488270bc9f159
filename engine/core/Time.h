#pragma once
// Game time and real time. Game (scaled) time advances by the real frame time times the time
// scale, clamped per frame to MaximumDeltaTime so a stall does not become a jump; a time scale
// of 0 stops it. Real (unscaled) time always advances. Fixed steps of FixedDeltaTime run on
// game time; inside a fixed step DeltaTime() answers the fixed step.

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;            // game seconds since start
  double unscaledTime = 0;    // real seconds since start
  double fixedTime = 0;       // game seconds of completed fixed steps
  float deltaTime = 0;        // game seconds of this frame
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;    // frames begun, the current one included
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static double GameTime();       // game seconds since start
  static double UnscaledTime();   // real seconds since start
  static double FixedTime();
  static float TimeScale();
  static void SetTimeScale(float scale);  // negative values are refused
  static uint64_t FrameCount();
  static bool InFixedStep();
};

}  // namespace engine
