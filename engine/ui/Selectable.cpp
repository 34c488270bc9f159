/*
 * Pointer events and the interactable switch change flags, from which CurrentState derives a
 * single state. ApplyTransition records that state in applied_ and tints the target graphic to
 * match, and LateUpdate applies it again when the derived state has drifted from the recorded one.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::SetInteractable(bool b) {
  interactable_ = b;
  ApplyTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetSceneObject());
}

// The order of the tests is the priority. A press counts only while the pointer is inside, so
// sliding off a held control shows Normal and sliding back shows Pressed again.
SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  // The graphic being left gets white back, or it would keep the last state's tint.
  if (Graphic* old = TargetGraphic(); old && old != g) old->SetTint(Color::White());
  targetGraphic_ = g;
  ApplyTransition();
}

void Selectable::ApplyTransition() {
  // Recorded before the early returns, so LateUpdate does not retry every frame when there is
  // nothing to tint.
  applied_ = CurrentState();
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = TargetGraphic();
  if (!g) return;
  Color c = colors_.normal;
  switch (applied_) {
    case SelectionState::Normal: c = colors_.normal; break;
    case SelectionState::Highlighted: c = colors_.highlighted; break;
    case SelectionState::Pressed: c = colors_.pressed; break;
    case SelectionState::Disabled: c = colors_.disabled; break;
  }
  g->SetTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  pointerDown_ = true;
  ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  pointerDown_ = false;
  ApplyTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTransition();
}

void Selectable::LateUpdate() {
  if (CurrentState() != applied_) ApplyTransition();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
  // Without this reset, a control disabled under the pointer would come back highlighted or
  // pressed.
  pointerInside_ = false;
  pointerDown_ = false;
  applied_ = SelectionState::Normal;
  if (transition_ == Transition::ColorTint)
    if (Graphic* g = TargetGraphic()) g->SetTint(Color::White());
}

}  // namespace engine
