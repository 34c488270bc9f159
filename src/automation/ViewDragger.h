#pragma once
// Brings a world object within a finger's reach as a player does: it drags the view toward the
// object, looks again, and repeats while the view keeps following. Near the screen it drags from
// where the object shows (or would show, past an edge) toward the middle of the screen; far off,
// or behind the camera, it drags toward the place the player knows frames that part of the level.
// How far the view follows a drag changes along the floor, so it keeps learning that from the
// drags it makes.

#include <optional>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace presswork::automation {

class ViewDragger {
 public:
  // Enough for the length of the floor on a narrow screen; a view that stops following ends it
  // sooner.
  static constexpr int kMostDrags = 40;

  ViewDragger(engine::Engine& engine, double frameStep);

  // Where a finger can touch the object now, after dragging the view to it first when it is off
  // screen or under the interface and mayDrag. Otherwise null with the reason: the Finger's,
  // and why dragging did not help.
  std::optional<engine::Vector2> Reach(const engine::SceneObject& object, bool mayDrag, std::string* error);

  int DragsMade() const { return drags_; }

  // A linear guess at what a finger's move (in pixels) does: (x, y) -> (ax x + ay y, bx x + by y).
  struct Response {
    float ax, ay, bx, by;
    engine::Vector2 Of(engine::Vector2 f) const { return {ax * f.x + ay * f.y, bx * f.x + by * f.y}; }
    // The finger's move that would give this; null where the guess cannot tell.
    std::optional<engine::Vector2> FingerFor(engine::Vector2 wanted) const;
    // Corrects the guess by what a move did, with the least change that explains it; false when
    // the corrected guess makes no sense any more.
    bool Learn(engine::Vector2 finger, engine::Vector2 did);
  };

 private:
  enum class Step { Moved, Stopped, Framed, NoGround };

  // One drag toward the object on the screen, or toward its framing place in the level.
  Step DragOnScreen(const engine::SceneObject& object, engine::Vector2 point);
  Step DragThroughLevel(const engine::SceneObject& object);
  // The finger's move made, or null where no drag could start.
  std::optional<engine::Vector2> DragBy(engine::Vector2 fingerMove);
  void Settle(const engine::SceneObject& object);

  engine::Engine& engine_;
  double frameStep_;
  Response onScreen_;  // finger -> the object's point on the screen
  Response inLevel_;   // finger -> the view's place on the floor (x, z)
  int drags_ = 0;
};

}  // namespace presswork::automation
