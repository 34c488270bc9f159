#include "src/app/AppSystem.h"

namespace presswork {

void AppSystem::Initialize() {
  BaseSystem::Initialize();
  // Numbers are formatted the same everywhere: the game's formatting never reads the locale.
  engine::Logger::Get().SetFilter(appSettings.LogFilterType());
}

}  // namespace presswork
