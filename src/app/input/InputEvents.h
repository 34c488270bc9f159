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

PRESSWORK_EVENT_WITH(PointerDownEvent, engine::PointerEventData*, pointerEventData)
PRESSWORK_EVENT_WITH(PointerUpEvent, engine::PointerEventData*, pointerEventData)
// A press released on the surface without a pan in between.
PRESSWORK_EVENT_WITH(PointerTapEvent, engine::PointerEventData*, pointerEventData)
PRESSWORK_EVENT_WITH(PanBeganEvent, engine::PointerEventData*, pointerEventData)
PRESSWORK_EVENT_WITH(PanExecutingEvent, engine::PointerEventData*, pointerEventData)
PRESSWORK_EVENT_WITH(PanEndedEvent, engine::PointerEventData*, pointerEventData)

}  // namespace presswork
