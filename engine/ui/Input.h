#pragma once
// The input front. The platform (or a test, or the headless driver) queues pointer and key
// events at any time; they take effect together at the input phase of the next frame (the
// engine's preUpdate), in the order they were queued: the UI layout is refreshed, then each
// event updates the state below and goes to the EventSystem. A tap is a down and an up queued
// in the same frame.
//
// Pointers: mouse buttons use the negative ids of PointerEventData.h (any of them moves the
// mouse); touches use ids 0 and up, each its own gesture. Positions are screen pixels from the
// bottom-left corner.
//
// Polled state (GetKey, GetMouseButton, touches) describes the current frame. When touches
// count as the mouse (Application's setting, on by default), the first touch of a gesture set
// also reads as the left mouse button and the mouse position, as mobile engines report it; the
// event system never counts a touch twice either way.

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

enum class Key : uint8_t {
  None,
  Escape, Space, Enter, Tab, Backspace, Delete,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement this frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  static void QueuePointerDown(int pointerId, Vector2 position);
  static void QueuePointerMove(int pointerId, Vector2 position);
  static void QueuePointerUp(int pointerId, Vector2 position);
  // The system took the pointer away (no click follows).
  static void QueuePointerCancel(int pointerId);
  // A down and an up at one point.
  static void QueueTap(Vector2 position, int pointerId = 0);
  static void QueueKey(Key key, bool down);

  // Runs the input phase now. The engine does it each frame; exposed for drivers and tests
  // that want events delivered without running a frame.
  static void Process();

  static bool GetKey(Key key);      // held
  static bool GetKeyDown(Key key);  // went down this frame
  static bool GetKeyUp(Key key);    // went up this frame
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 MousePosition();
  static int TouchCount();
  static const Touch& GetTouch(int index);  // 0 <= index < TouchCount()
  static const std::vector<Touch>& Touches();

  // The same switch as Application::SetTouchesAsMouse.
  static bool TouchesAsMouse();
  static void SetTouchesAsMouse(bool on);
};

}  // namespace engine
