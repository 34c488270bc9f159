/*
 * Keeps the on/off value and its check graphic in step; SetIsOn updates both before it notifies,
 * so a listener that reads the toggle sees the new state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowCheck();
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* g) {
  check_ = g;
  ShowCheck();
}

void Toggle::ShowCheck() {
  if (Graphic* g = check_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine
