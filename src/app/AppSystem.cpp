#include "src/app/AppSystem.h"

namespace presswork {

void AppSystem::Initialize() {
  BaseSystem::Initialize();
  // Numbers are formatted the same everywhere: the game's formatting never reads the locale.
  engine::Logger::Get().SetFilter(appSettings.LogFilterType());
}

engine::Routine AppSystem::CleanMemory() {
  // Nothing is garbage collected here; unloading unused assets completes on the next frame.
  UnloadUnusedAssets();
  co_await engine::NextFrame();
}

}  // namespace presswork
