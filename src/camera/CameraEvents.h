#pragma once
// The investor's requests of the camera: glide to its view and report back when the look is
// over, or jump there at once (the cursor tap) without locking the player's input.

#include <functional>
#include <utility>

#include "src/framework/events/CustomEvent.h"

namespace presswork {

struct MoveCameraToInvestorEvent : CustomEventOf<MoveCameraToInvestorEvent> {
  std::function<void()> OnCompleteCallback;
  static MoveCameraToInvestorEvent Create(std::function<void()> onComplete) {
    MoveCameraToInvestorEvent e;
    e.OnCompleteCallback = std::move(onComplete);
    return e;
  }
};

struct CameraSetInvestorTransformEvent : CustomEventOf<CameraSetInvestorTransformEvent> {
  static CameraSetInvestorTransformEvent Create() { return {}; }
};

}  // namespace presswork
