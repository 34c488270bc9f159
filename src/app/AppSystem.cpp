#include "src/app/AppSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenManager.h"
#include "src/app/settings/BatterySaver.h"

namespace presswork {

namespace {
const char* QualityName(AppQuality q) {
  switch (q) {
    case AppQuality::Low: return "Low";
    case AppQuality::Medium: return "Medium";
    case AppQuality::High: return "High";
  }
  return "High";
}
}  // namespace

int AppSystem::FrameRateFor(const engine::DeviceFacts& device) {
  // Single-core phones with small screens cannot hold 60 frames a second.
  return device.processorCount == 1 && device.screenWidth <= 600 ? 30 : 60;
}

void AppSystem::Awake() {
  Vantor::Provide<ISaveFormatSource>(this);
  BaseSystem::Awake();
}

void AppSystem::OnDestroy() {
  Vantor::Withdraw<ISaveFormatSource>(this);
  BaseSystem::OnDestroy();
}

void AppSystem::Initialize() {
  BaseSystem::Initialize();
  // The culture is invariant by construction: the game's number formatting never reads the
  // locale and always writes "." as the decimal point.
  engine::Application::SetTargetFrameRate(CappedFrameRate(FrameRateFor(engine::Engine::Get().GetPlatform().Device())));
  // An unknown quality name leaves the engine's current level.
  const int quality = engine::Application::QualityIndexOf(QualityName(appSettings.QualityLevel()));
  if (quality >= 0) engine::Application::SetQualityLevel(quality);
  engine::Logger::Get().SetFilter(appSettings.LogFilterType());
  engine::Engine::Get().Tweens().SetCapacity(250, 100);
  engine::Application::SetScreenNeverSleeps(true);
  engine::Application::SetTouchesAsMouse(false);
}

engine::Routine AppSystem::CleanMemory() {
  // Nothing is garbage collected here; unloading unused assets completes on the next frame.
  UnloadUnusedAssets();
  co_await engine::NextFrame();
}

}  // namespace presswork
