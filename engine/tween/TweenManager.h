#pragma once
// PLACEHOLDER: replaced by the tween module.

namespace engine {

enum class TweenUpdatePhase { Normal, Late };

class TweenManager {
 public:
  void Update(TweenUpdatePhase phase, float deltaTime, float unscaledDeltaTime);
  void KillAll();
};

}  // namespace engine
