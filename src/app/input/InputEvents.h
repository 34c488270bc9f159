#pragma once
// Pointer and pan gestures on the input surface, and the first touch of a level. The pointer
// records carry the engine's data of the gesture (screen position, frame delta, press
// position); it belongs to the event system and is valid for the length of the call only.

#include "engine/ui/PointerEventData.h"
#include "src/framework/events/CustomEvent.h"

namespace presswork {

// The first pointer input after a level load.
struct FirstInputEvent : CustomEventOf<FirstInputEvent> {
  static FirstInputEvent Create() { return {}; }
};

#define PRESSWORK_POINTER_EVENT(Name)                                 \
  struct Name : CustomEventOf<Name> {                                 \
    engine::PointerEventData* pointerEventData = nullptr;             \
    static Name Create(engine::PointerEventData* pointerEventData) {  \
      Name e;                                                         \
      e.pointerEventData = pointerEventData;                          \
      return e;                                                       \
    }                                                                 \
  };

PRESSWORK_POINTER_EVENT(PointerDownEvent)
PRESSWORK_POINTER_EVENT(PointerUpEvent)
// A press released on the surface without a pan in between.
PRESSWORK_POINTER_EVENT(PointerTapEvent)
PRESSWORK_POINTER_EVENT(PanBeganEvent)
PRESSWORK_POINTER_EVENT(PanExecutingEvent)
PRESSWORK_POINTER_EVENT(PanEndedEvent)

#undef PRESSWORK_POINTER_EVENT

}  // namespace presswork
