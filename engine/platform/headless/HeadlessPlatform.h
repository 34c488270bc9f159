#pragma once
// The platform for tests, bots and automation: no window (sound and vibration go to the engine's
// null audio device), and device facts and the clock set by whoever runs it. A fixed clock makes
// runs repeatable.

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace engine {

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform() = default;
  explicit HeadlessPlatform(DeviceFacts facts) : facts_(facts) {}

  const char* Name() const override { return "headless"; }
  DeviceFacts Device() const override { return facts_; }
  void SetDevice(DeviceFacts facts) { facts_ = facts; }

  // Pins the system clock (UTC seconds) so that only the offset and AdvanceClock move it.
  void FixClock(double utcSeconds) { fixedUtc_ = utcSeconds; }
  void AdvanceClock(double seconds) { if (fixedUtc_) *fixedUtc_ += seconds; }
  void SetLocalZoneOffset(double seconds) { zoneOffset_ = seconds; }

  void OpenUrl(std::string_view url) override { openedUrls_.emplace_back(url); }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 protected:
  double SystemUtcSeconds() const override { return fixedUtc_ ? *fixedUtc_ : Platform::SystemUtcSeconds(); }
  double LocalZoneOffsetSeconds() const override {
    return zoneOffset_ ? *zoneOffset_ : Platform::LocalZoneOffsetSeconds();
  }

 private:
  DeviceFacts facts_;
  std::optional<double> fixedUtc_;
  std::optional<double> zoneOffset_;
  std::vector<std::string> openedUrls_;
};

}  // namespace engine
