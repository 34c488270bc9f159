#pragma once
// The pressed look of a button: it shrinks while held and springs back when released. Both
// tweens are tagged with the button's object, so a quick release cancels the press tween.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventHandlers.h"

namespace presswork {

class AnimatedButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  AnimatedButton() = default;
  AnimatedButton(float pressScaleMultiplier, float animTime)
      : onPressScaleMultiplier(pressScaleMultiplier), scaleAnimTime(animTime) {}

  engine::Vector3 RestScale() const { return restScale; }
  engine::Vector3 PressedScale() const { return pressedScale; }

  void Awake() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

 private:
  void ScaleTo(engine::Vector3 scale);

  float onPressScaleMultiplier = 0.9f;  // authored
  float scaleAnimTime = 0.1f;           // authored, seconds
  engine::Vector3 restScale = engine::Vector3::One();
  engine::Vector3 pressedScale = engine::Vector3::One();
};

}  // namespace presswork
