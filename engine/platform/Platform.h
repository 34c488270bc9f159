#pragma once
// What the engine needs from the machine it runs on. One implementation per target (headless,
// desktop, web); the game reaches it only through Engine::GetPlatform().

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct DeviceFacts {
  int processorCount = 4;
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 160;
};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual const char* Name() const = 0;

  // Wall clock, with an offset that tests and the automation interface may set to move time.
  // Seconds since the Unix epoch, UTC.
  double UtcNow() const { return SystemUtcSeconds() + clockOffsetSeconds_; }
  // Local wall-clock seconds (UTC plus the local zone's offset at that moment).
  double LocalNow() const { return UtcNow() + LocalZoneOffsetSeconds(); }
  double ClockOffset() const { return clockOffsetSeconds_; }
  void SetClockOffset(double seconds) { clockOffsetSeconds_ = seconds; }

  virtual DeviceFacts Device() const = 0;

  // The folder where the game keeps its files (saves). Chosen by the host at start.
  const std::string& PersistentDataPath() const { return persistentDataPath_; }
  void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }

  virtual void OpenUrl(std::string_view url) = 0;

 protected:
  virtual double SystemUtcSeconds() const;
  virtual double LocalZoneOffsetSeconds() const;

 private:
  double clockOffsetSeconds_ = 0;
  std::string persistentDataPath_ = ".";
};

}  // namespace engine
