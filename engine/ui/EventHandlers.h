#pragma once
// Pointer event receivers. A component implements the interfaces of the events it wants; the
// event system finds the receiving object by walking up from the object under the pointer to
// the first one with an active, enabled component implementing the interface, and calls every
// such component on that object.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
 public:
  virtual void OnPointerDown(PointerEventData& data) = 0;

 protected:
  virtual ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
 public:
  virtual void OnPointerUp(PointerEventData& data) = 0;

 protected:
  virtual ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(PointerEventData& data) = 0;

 protected:
  virtual ~IPointerClickHandler() = default;
};

class IPointerEnterHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& data) = 0;

 protected:
  virtual ~IPointerEnterHandler() = default;
};

class IPointerExitHandler {
 public:
  virtual void OnPointerExit(PointerEventData& data) = 0;

 protected:
  virtual ~IPointerExitHandler() = default;
};

// Sent on press to the object that would take a drag, before any drag begins.
class IInitializePotentialDragHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;

 protected:
  virtual ~IInitializePotentialDragHandler() = default;
};

class IBeginDragHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& data) = 0;

 protected:
  virtual ~IBeginDragHandler() = default;
};

class IDragHandler {
 public:
  virtual void OnDrag(PointerEventData& data) = 0;

 protected:
  virtual ~IDragHandler() = default;
};

class IEndDragHandler {
 public:
  virtual void OnEndDrag(PointerEventData& data) = 0;

 protected:
  virtual ~IEndDragHandler() = default;
};

}  // namespace engine
