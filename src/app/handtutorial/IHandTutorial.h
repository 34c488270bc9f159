#pragma once
// A window that shows an animated hand until the player's first touch.

#include "engine/tween/Ease.h"

namespace presswork {

class IHandTutorial {
 public:
  virtual float Duration() const = 0;
  virtual float DelayBetweenLoops() const = 0;
  virtual engine::Ease Ease() const = 0;

 protected:
  ~IHandTutorial() = default;
};

}  // namespace presswork
