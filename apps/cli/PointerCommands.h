#pragma once
// The pointer commands of the protocol: taps on named objects or screen points, presses and
// releases, moves and pans. They go through the engine's input queue like a finger would.

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Engine;
}

namespace presswork::cli {

// The screen point of an active object: the centre of a UI element's rectangle, or a world
// object's position seen by the main camera. Null when there is no such object or camera.
std::optional<engine::Vector2> ScreenPointOf(std::string_view objectName, std::string* error);

// A quick tap: down, one frame, up, one frame.
void TapAt(engine::Engine& engine, engine::Vector2 point, double frameStep);
// A drag by a pixel delta from the centre of the screen over a number of frames.
void PanBy(engine::Engine& engine, engine::Vector2 delta, double frameStep);

}  // namespace presswork::cli
