/*
 * Keeps a value within its limits and mirrors it in the anchors of the fill and handle. Value and
 * limit changes pass through Set, which clamps, stores, redraws and then notifies. Pointer input
 * is turned into a fraction along the slider's axis and takes the same path through
 * SetNormalizedValue.
 */
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
// Returns a reference into v, so callers can assign to the slider's axis and leave the other one
// as it was.
float& Along(Vector2& v, bool horizontal) { return horizontal ? v.x : v.y; }

}  // namespace

float Slider::Clamped(float v) const {
  // std::clamp needs min_ <= max_, which SetLimits upholds by swapping.
  v = std::clamp(v, min_, max_);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Clamped(v);
  const bool changed = v != value_;
  value_ = v;
  // Redrawn even when the value is unchanged, because new limits move its fraction. Listeners run
  // last and so see the new value and anchors.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Equal limits would divide by zero, so they count as 0.
float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetLimits(float min, float max) {
  if (max < min) std::swap(min, max);
  min_ = min;
  max_ = max;
  // Fits the current value to the new limits: 8 under limits of 0 to 5 becomes 5, and listeners
  // are told.
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool b) {
  wholeNumbers_ = b;
  Set(value_, true);
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rt) {
  fill_ = rt;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
  handle_ = rt;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const bool h = Horizontal(direction_), rev = Reversed(direction_);
  const float t = NormalizedValue();
  if (RectTransform* fill = fill_.Get()) {
    Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
    // At a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    Along(min, h) = rev ? 1 - t : 0;
    Along(max, h) = rev ? 1 : t;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handle_.Get()) {
    Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
    Along(min, h) = Along(max, h) = rev ? 1 - t : t;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const PointerEventData& data) {
  // The rectangle the fill (or handle) moves in; the slider's own without either.
  const RectTransform* area = FindExact<RectTransform>(GetSceneObject());
  // Anchors are fractions of the parent's rectangle, so the pointer is measured in that one. The
  // fill is tried first, the handle only if the fill gives no parent rectangle.
  for (const RectTransform* part : {fill_.Get(), handle_.Get()}) {
    if (!part) continue;
    const Transform* p = part->GetTransform().Parent();
    if (const RectTransform* prt = p ? FindExact<RectTransform>(p->GetSceneObject()) : nullptr) {
      area = prt;
      break;
    }
  }
  if (!area) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(data.position, area->EventCamera(), local)) return;
  const Rect r = area->GetRect();
  const bool h = Horizontal(direction_);
  const float size = h ? r.width : r.height;
  if (size <= 0) return;
  // Measured from the rectangle's own edge, since local zero need not lie there: with x from -100
  // and a width of 200, a local x of 50 gives 150 / 200 = 0.75, or 0.25 reversed. A drag past the
  // ends is clamped by SetNormalizedValue.
  float t = ((h ? local.x : local.y) - (h ? r.x : r.y)) / size;
  if (Reversed(direction_)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left && IsInteractable()) SetFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
  // A slider follows the finger from the first pixel.
  if (IsInteractable()) data.useDragThreshold = false;
}

}  // namespace engine
