#pragma once
// The requests the guided session makes of the level camera: move to a point (animated, or at
// once) and lock or release the player's camera input. The camera controller answers them.

#include "engine/math/Vector.h"
#include "src/framework/events/CustomEvent.h"

namespace presswork {

struct SetCameraPositionEvent : CustomEventOf<SetCameraPositionEvent> {
  engine::Vector3 Position;
  bool Instant = false;
  static SetCameraPositionEvent Create(engine::Vector3 position, bool instant) {
    SetCameraPositionEvent e;
    e.Position = position;
    e.Instant = instant;
    return e;
  }
};

// False locks the player's pans and zooms; true gives them back.
PRESSWORK_EVENT_WITH(ToggleCameraInputEvent, bool, IsEnabled)

}  // namespace presswork
