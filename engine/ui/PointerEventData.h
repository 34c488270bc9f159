#pragma once
// What the event system tells pointer handlers about a gesture, and what a UI ray cast finds.
// Positions are screen pixels from the bottom-left corner.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class Graphic;

// One UI target under a screen point. References are checked, so a result kept across frames
// answers null once its object is gone.
struct RaycastResult {
  Ref<SceneObject> object;  // the graphic's object
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;       // the graphic's nearest canvas
  Vector2 screenPosition;
  Vector3 worldPosition;    // where the pointer's line of sight meets the graphic
  float distance = 0;       // from the event camera; 0 on overlay canvases
  int sortingOrder = 0;     // of the sorting canvas

  bool IsValid() const { return object.Get() != nullptr; }
  SceneObject* Object() const { return object.Get(); }
};

enum class PointerButton : uint8_t { Left, Right, Middle };

// Pointer ids: mouse buttons are negative (left -1, right -2, middle -3), as the common engines
// number them; touches are 0 and up.
inline constexpr int kMouseLeftPointer = -1;
inline constexpr int kMouseRightPointer = -2;
inline constexpr int kMouseMiddlePointer = -3;
constexpr bool IsMousePointer(int pointerId) { return pointerId < 0 && pointerId >= kMouseMiddlePointer; }

// One per pointer, kept across its gestures (a touch's data is recycled after it lifts).
class PointerEventData {
 public:
  int pointerId = kMouseLeftPointer;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;          // movement since the pointer's previous event
  Vector2 pressPosition;  // where the current (or last) press went down
  bool pressed = false;   // the button or finger is down
  bool dragging = false;
  bool eligibleForClick = false;
  // Handlers of OnInitializePotentialDrag may turn this off so a drag begins at once.
  bool useDragThreshold = true;
  int clickCount = 0;     // consecutive clicks on the same object
  double clickTime = 0;   // unscaled time of the last press

  RaycastResult pointerCurrentRaycast;  // the topmost target at the latest event
  RaycastResult pointerPressRaycast;    // the topmost target when the press went down

  Ref<SceneObject> pointerEnter;     // the object the pointer is over (hovered chain's start)
  Ref<SceneObject> pointerPress;     // the object that took the press (down or click handler)
  Ref<SceneObject> rawPointerPress;  // the object hit when the press went down
  Ref<SceneObject> pointerDrag;      // the object that takes the drag
  Ref<SceneObject> lastPress;        // the previous press's object (for click counting)
  std::vector<Ref<SceneObject>> hovered;  // objects that received enter and no exit yet

  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace engine
