/*
 * Plays taps and drags by queueing pointer events and running a frame after each, so that the game
 * handles every stage separately.
 */
#include "PointerCommands.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"

namespace presswork::cli {
namespace {
constexpr int kPointerId = 0;  // the first finger
constexpr int kPanFrames = 10;
}  // namespace

void TapAt(engine::Engine& engine, engine::Vector2 point, double frameStep) {
  engine::Input::QueuePointerDown(kPointerId, point);
  engine.Frame(frameStep);
  engine::Input::QueuePointerUp(kPointerId, point);
  engine.Frame(frameStep);
}

void PanBy(engine::Engine& engine, engine::Vector2 delta, double frameStep) {
  const engine::Vector2 start{static_cast<float>(engine::Screen::Width()) * 0.5f,
                              static_cast<float>(engine::Screen::Height()) * 0.5f};
  engine::Input::QueuePointerDown(kPointerId, start);
  engine.Frame(frameStep);
  for (int i = 1; i <= kPanFrames; ++i) {
    // Each move is measured from the start, so rounding doesn't build up: a delta of 100 pixels
    // gives offsets 10, 20 and so on to 100. With press and release the drag takes 12 frames.
    engine::Input::QueuePointerMove(kPointerId, start + delta * (static_cast<float>(i) / kPanFrames));
    engine.Frame(frameStep);
  }
  engine::Input::QueuePointerUp(kPointerId, start + delta);
  engine.Frame(frameStep);
}

}  // namespace presswork::cli
