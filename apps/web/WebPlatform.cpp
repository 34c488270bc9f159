#include "WebPlatform.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Log.h"

namespace {

// EM_JS rather than EM_ASM: its arguments have names, not the $0 that -Wpedantic flags.
EM_JS(void, PressworkOpenUrl, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });
EM_JS(int, PressworkHardwareConcurrency, (), { return navigator.hardwareConcurrency || 1; });

}  // namespace

namespace presswork::web {

void WebPlatform::SetCanvasSize(int width, int height, double devicePixelRatio) {
  facts_.screenWidth = width;
  facts_.screenHeight = height;
  // A CSS pixel is 1/96 inch, so the device pixel ratio gives the density.
  facts_.dpi = static_cast<float>(96.0 * devicePixelRatio);
  const int cores = PressworkHardwareConcurrency();
  facts_.processorCount = cores > 0 ? cores : 1;
}

void WebPlatform::OpenUrl(std::string_view url) {
  const std::string target(url);
  engine::Log::Info("open url: " + target);
  PressworkOpenUrl(target.c_str());
}

}  // namespace presswork::web
