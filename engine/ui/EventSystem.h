#pragma once
// Delivers pointer input to UI objects. Owned by the engine (one per engine); Input feeds it at
// the input phase of each frame, in the order the events were queued.
//
// Targets: the topmost Graphic under the pointer with raycastTarget set, enabled, on an active
// object inside an enabled canvas, whose canvas groups block raycasts (see Canvas.h for the
// order). A non-interactable canvas group does not let the pointer through: its objects still
// take the pointer and its controls (Button, Toggle, Slider) ignore it.
//
// Gestures, per pointer id (each touch is its own gesture):
// - down: enter (touches), then OnPointerDown on the first object at or above the target that
//   handles it; the press belongs to that object, or to the first click handler if none takes
//   the down. OnInitializePotentialDrag goes to the first drag handler, which will take a drag.
// - move: enter/exit as the target changes (mouse always, touches while down); once the
//   pointer is DragThreshold() pixels from where it went down, OnBeginDrag, then OnDrag on
//   every move. A drag ends the press: the pressed object gets OnPointerUp at once if it is not
//   the dragged one, and no click follows.
// - up: OnPointerUp to the pressed object; OnPointerClick to it if the pointer is released over
//   the same object (the first click handler at or above the target) and no drag began;
//   OnEndDrag if dragging; touches then exit.
// Clicks on the same object within 0.3 s of real time count up in clickCount.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ui/PointerEventData.h"

namespace engine {

enum class PointerAction : uint8_t { Down, Move, Up, Cancel };

namespace detail {
struct UiHit;  // a ray cast hit with its sort keys
}  // namespace detail

class EventSystem {
 public:
  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // The current engine's event system.
  static EventSystem& Current();

  // While disabled, pointer events are dropped (states of gestures in progress are cleared).
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Pixels a press must move before a drag begins. Default: 10 pixels at 160 dpi, scaled by
  // the screen's dpi. A negative value restores the default.
  float DragThreshold() const;
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // Every UI target under the point, topmost first, into out (cleared first, capacity reused).
  size_t RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  // The topmost target, or false.
  bool Raycast(Vector2 screenPoint, RaycastResult& result);
  // Whether the point is over a UI target now.
  bool IsPointerOverUi(Vector2 screenPoint);
  // Whether the pointer was over a UI target at its latest event (false for unknown pointers).
  bool IsPointerOverUi(int pointerId = kMouseLeftPointer) const;

  // The pointer's data, or null if it has no gesture (touches that have lifted are recycled).
  const PointerEventData* GetPointer(int pointerId) const;

  // Delivers one pointer event now. Input calls this at the input phase; tests may too.
  // A Move of any mouse pointer id moves the mouse (and every mouse button's gesture).
  void Process(PointerAction action, int pointerId, Vector2 position);

 private:
  struct Slot {
    std::unique_ptr<PointerEventData> data;
    bool inUse = false;
  };

  PointerEventData* Find(int pointerId);
  PointerEventData& Acquire(int pointerId);
  void Release(PointerEventData& p);
  void Down(PointerEventData& p, Vector2 position);
  void Move(PointerEventData& p, Vector2 position, bool hoverOnly);
  void Up(PointerEventData& p, Vector2 position, bool cancelled);
  void MoveMouse(Vector2 position);
  void UpdateHover(PointerEventData& p, SceneObject* target);
  void ClearPointer(PointerEventData& p);
  SceneObject* CastTopmost(PointerEventData& p);

  std::vector<Slot> slots_;
  std::vector<detail::UiHit> hits_;
  std::vector<RaycastResult> scratch_;
  float dragThreshold_ = -1;
  bool enabled_ = true;
};

}  // namespace engine
