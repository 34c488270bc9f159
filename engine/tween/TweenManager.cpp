#include "engine/tween/TweenManager.h"

namespace engine {
void TweenManager::Update(TweenUpdatePhase, float, float) {}
void TweenManager::KillAll() {}
}  // namespace engine
