#pragma once
// Application-wide settings the host applies: frame rate target, quality levels, screen sleep,
// and whether touches also count as the mouse. Held per engine run; the platform layer reads
// them (the headless platform keeps them as data, for tests and automation).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ApplicationSettings {
  int targetFrameRate = -1;  // -1: the platform's default
  std::vector<std::string> qualityNames = {"Low", "Medium", "High"};
  int qualityLevel = 2;
  bool screenNeverSleeps = false;
  bool touchesAsMouse = true;
};

class Application {
 public:
  static ApplicationSettings& Settings();

  static int TargetFrameRate() { return Settings().targetFrameRate; }
  static void SetTargetFrameRate(int fps) { Settings().targetFrameRate = fps; }
  static const std::vector<std::string>& QualityNames() { return Settings().qualityNames; }
  static int QualityLevel() { return Settings().qualityLevel; }
  // Refuses (false) an index outside the list of quality levels.
  static bool SetQualityLevel(int index);
  // The index of the quality level with exactly this name, or -1.
  static int QualityIndexOf(std::string_view name);
  static void SetScreenNeverSleeps(bool neverSleeps) { Settings().screenNeverSleeps = neverSleeps; }
  static void SetTouchesAsMouse(bool asMouse) { Settings().touchesAsMouse = asMouse; }
};

}  // namespace engine
