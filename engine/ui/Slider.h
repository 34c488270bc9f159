#pragma once
// A value between a minimum and a maximum shown by a fill rectangle (and a handle): a progress
// bar when not interactable, a draggable control when it is. The fill's anchors along the
// slider's axis span the normalised value; the handle's anchors sit at it.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  Slider() = default;

  float Value() const { return value_; }
  // Clamped to the limits (and rounded with WholeNumbers); notifies onValueChanged on change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetLimits(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool b);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  RectTransform* FillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* rt);
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* rt);

  UiEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& data);

  Ref<RectTransform> fill_;
  Ref<RectTransform> handle_;
  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  bool wholeNumbers_ = false;
};

}  // namespace engine
