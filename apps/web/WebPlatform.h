#pragma once
// The platform of the browser client: the device is the page's canvas (its drawing buffer in
// device pixels), links open in a new tab (sound and vibration
// are the audio device's, WebAudioDevice).

#include "engine/platform/Platform.h"

namespace presswork::web {

class WebPlatform final : public engine::Platform {
 public:
  const char* Name() const override { return "web"; }
  engine::DeviceFacts Device() const override { return facts_; }
  // The drawing buffer in device pixels and the page's device pixel ratio.
  void SetCanvasSize(int width, int height, double devicePixelRatio);

  void OpenUrl(std::string_view url) override;

 private:
  engine::DeviceFacts facts_;
};

}  // namespace presswork::web
