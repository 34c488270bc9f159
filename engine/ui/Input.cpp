/*
 * Turns calls from the platform or from game code into queued events and answers polls about the
 * current frame. Nothing is kept here: the queue and the polled state both live in the runtime's
 * InputState. The Queue calls only append a record, so polled values stay as they were until the
 * input phase runs, through Process or the engine's frame. Arguments out of range are ignored when
 * queueing and read as false when polling.
 */
#include "engine/ui/Input.h"

#include "engine/core/Application.h"
#include "engine/ui/UiRuntime.h"

namespace engine {
namespace {

InputState& State() { return UiRuntime::Get().input; }

void QueuePointer(PointerAction action, int pointerId, Vector2 position) {
  InputState::Queued e;
  e.kind = InputState::Queued::Kind::Pointer;
  e.action = action;
  e.pointerId = pointerId;
  e.position = position;
  State().Queue(e);
}

// Shuts out both None and Count, so the pollers below can test it first and index the key arrays
// only when it holds.
bool InRange(Key key) { return key > Key::None && key < Key::Count; }
bool ButtonInRange(int b) { return b >= 0 && b <= 2; }

}  // namespace

void Input::QueuePointerDown(int pointerId, Vector2 position) { QueuePointer(PointerAction::Down, pointerId, position); }
void Input::QueuePointerMove(int pointerId, Vector2 position) { QueuePointer(PointerAction::Move, pointerId, position); }
void Input::QueuePointerUp(int pointerId, Vector2 position) { QueuePointer(PointerAction::Up, pointerId, position); }

void Input::QueuePointerCancel(int pointerId) {
  // A cancel carries no position of its own; the gesture's last one stands.
  QueuePointer(PointerAction::Cancel, pointerId, {});
}

// The down must be queued first, since events take effect in queue order.
void Input::QueueTap(Vector2 position, int pointerId) {
  QueuePointerDown(pointerId, position);
  QueuePointerUp(pointerId, position);
}

void Input::QueueKey(Key key, bool down) {
  if (!InRange(key)) return;
  InputState::Queued e;
  e.kind = InputState::Queued::Kind::Key;
  e.key = key;
  e.down = down;
  State().Queue(e);
}

void Input::Process() { UiRuntime::Get().RunInputPhase(); }

bool Input::GetKey(Key key) { return InRange(key) && State().keyHeld[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return InRange(key) && State().keyDown[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return InRange(key) && State().keyUp[static_cast<size_t>(key)]; }
bool Input::GetMouseButton(int b) { return ButtonInRange(b) && State().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ButtonInRange(b) && State().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ButtonInRange(b) && State().mouseUp[b]; }
Vector2 Input::MousePosition() { return State().mousePosition; }
int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

// Returns a reference, so the fallback for a bad index has to be static to outlive the call. It
// looks like a default touch (finger 0, Began), so check TouchCount() first.
const Touch& Input::GetTouch(int index) {
  static const Touch kNone{};
  const auto& touches = State().touches;
  return index >= 0 && index < static_cast<int>(touches.size()) ? touches[static_cast<size_t>(index)] : kNone;
}

const std::vector<Touch>& Input::Touches() { return State().touches; }
bool Input::TouchesAsMouse() { return Application::Settings().touchesAsMouse; }
void Input::SetTouchesAsMouse(bool on) { Application::SetTouchesAsMouse(on); }

}  // namespace engine
