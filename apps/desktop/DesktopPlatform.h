#pragma once
// The platform of the windowed desktop client: the device is the window (its framebuffer in
// pixels), links open in the system browser.

#include "engine/platform/Platform.h"

namespace presswork::desktop {

class DesktopPlatform final : public engine::Platform {
 public:
  const char* Name() const override { return "desktop"; }
  engine::DeviceFacts Device() const override { return facts_; }
  void SetWindowSize(int width, int height, float dpi);

  void OpenUrl(std::string_view url) override;

 private:
  engine::DeviceFacts facts_;
};

}  // namespace presswork::desktop
