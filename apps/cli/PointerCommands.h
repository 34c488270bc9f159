#pragma once
// The pointer commands of the protocol: taps on named objects or screen points, presses and
// releases, moves and pans. They go through the engine's input queue like a finger would.

#include "engine/math/Vector.h"

namespace engine {
class Engine;
}

namespace presswork::cli {

// A quick tap: down, one frame, up, one frame.
void TapAt(engine::Engine& engine, engine::Vector2 point, double frameStep);
// A drag by a pixel delta from the centre of the screen over a number of frames.
void PanBy(engine::Engine& engine, engine::Vector2 delta, double frameStep);

}  // namespace presswork::cli
