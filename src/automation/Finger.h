#pragma once
// A finger for the automation, the bot and player-flow tests: it finds where an object shows on
// the screen, tells what a touch at a screen point would reach, and touches and drags through the
// engine's input queue, the path a real touch takes. It never moves the camera or presses a
// button itself, so whatever it reaches a player could reach too.

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace presswork::automation {

// The object's name and its parents' up to the scene root, joined by '/' ("HUD/Upgrades/Button").
std::string PathOf(const engine::SceneObject& object);

// An active object by path: the first active object with the path's first name, then its active
// children by name ("Press0Unlock/UpgradeWorldUIButton"). Full paths from PathOf work too.
engine::SceneObject* FindByPath(std::string_view path);

// Where the object shows on the screen now: an interface element's rectangle, or the screen
// bounds of a world object's collider (its position alone without one) seen by the main camera.
// Null when it is behind the camera or there is no camera.
std::optional<engine::Rect> ScreenRectOf(const engine::SceneObject& object);

// What a touch at the point would reach now: the topmost interface element under it, or, where
// the touch falls through to the full-screen input surface, the object of the first collider
// that the main camera's ray meets. Null when the touch would reach nothing.
engine::SceneObject* TouchTargetAt(engine::Vector2 screenPoint);

// Whether a touch at the point lands on the full-screen input surface, so that a drag from
// there moves the view rather than a panel or a button of the interface.
bool ReachesTheView(engine::Vector2 screenPoint);

// Where a finger would touch the object so that the touch reaches it: the centre of its visible
// part on the screen, once half of it shows (a fingertip's width of a big one). Otherwise null,
// with the reason in *error: "<path> is not on screen" (with ": most of it lies past the edge"
// when only a sliver shows), "<path> is covered by <path>", or that there is no such object.
std::optional<engine::Vector2> TouchPointOf(std::string_view path, std::string* error);
std::optional<engine::Vector2> TouchPointOf(const engine::SceneObject& object, std::string_view path,
                                            std::string* error);

// A short press and release at the point, one frame each.
void Tap(engine::Engine& engine, engine::Vector2 point, double frameStep);
// Down at from, moves over this many frames to to, up there: a drag as a finger makes it.
void Drag(engine::Engine& engine, engine::Vector2 from, engine::Vector2 to, int frames, double frameStep);

}  // namespace presswork::automation
