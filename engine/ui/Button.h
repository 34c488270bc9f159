#pragma once
// A control that runs its listeners when clicked (a left-button or touch click through the
// event system) while interactable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Button() = default;

  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
