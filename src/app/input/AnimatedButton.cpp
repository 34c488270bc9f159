/*
 * Tweens a button between two scales, both fixed in Awake, as the pointer goes down and up.
 */
#include "src/app/input/AnimatedButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace presswork {

void AnimatedButton::Awake() {
  restScale = GetTransform().LocalScale();
  // With the default multiplier of 0.9, a rest scale of 2 gives a pressed scale of 1.8.
  pressedScale = restScale * onPressScaleMultiplier;
}

void AnimatedButton::ScaleTo(engine::Vector3 scale) {
  engine::Transform& t = GetTransform();
  auto& tweens = engine::Engine::Get().Tweens();
  tweens.KillByTarget(t);
  tweens.Scale(t, scale, scaleAnimTime).SetTarget(t);
}

void AnimatedButton::OnPointerDown(engine::PointerEventData&) { ScaleTo(pressedScale); }
void AnimatedButton::OnPointerUp(engine::PointerEventData&) { ScaleTo(restScale); }

}  // namespace presswork
