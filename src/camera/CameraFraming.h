#pragma once
// Choosing where the level camera goes so that a finger can reach a world point on the screen the
// game runs on now: a tall phone sees a much narrower strip of the floor than a wide window, so a
// view authored for one may leave the point off the other's screen.

#include <optional>

#include "engine/math/Vector.h"

namespace presswork {

// The interface's bars over the top and bottom of the screen, as shares of its height; a point
// under them is hidden from a finger as much as one off screen.
inline constexpr float kHudTopShare = 0.12f;
inline constexpr float kHudBottomShare = 0.13f;

// A viewport point (depth in z) in front of the camera, inside the screen and clear of the
// interface's bars.
bool InTappableViewport(engine::Vector3 viewportPoint);

// Where the level camera's target should be sent so the world point ends up in tappable view once
// the camera settles: preferred, when the point is in tappable view from there; without a
// preferred place, nowhere (null: the camera stays) when it is from where the target stands;
// otherwise the place that frames the point. Without a level camera, preferred.
std::optional<engine::Vector3> CameraPlaceShowing(engine::Vector3 worldPoint, std::optional<engine::Vector3> preferred);

}  // namespace presswork
