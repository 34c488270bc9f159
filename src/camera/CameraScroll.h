#pragma once
// Bringing a world point on screen the way a player would drag it there, for the automation that
// taps world objects through the main camera: the camera target jumps to the view that frames
// the point and the camera lands on it at once.

#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace presswork {

// The interface's bars over the top and bottom of the screen, as shares of its height; a point
// under them is hidden from a finger as much as one off screen.
inline constexpr float kHudTopShare = 0.12f;
inline constexpr float kHudBottomShare = 0.13f;

// In front of the camera, inside the screen and clear of the interface's bars.
bool IsInTappableView(const engine::Camera& camera, engine::Vector3 worldPoint);

// Moves the level camera so the point is in tappable view, if it is not already; answers
// whether the camera moved. Without a level camera nothing moves.
bool ScrollIntoView(engine::Vector3 worldPoint);

}  // namespace presswork
