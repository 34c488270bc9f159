/*
 * Hands the hand's movement over to a HandAnimator, which is triggered for the loop and rebound on
 * every stop or reset, while the base class keeps the fades, touches and pooling.
 */
#include "src/app/handtutorial/EightSlideHandTutorial.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/app/handtutorial/HandAnimator.h"

namespace presswork {

EightSlideHandTutorial::EightSlideHandTutorial(Parts parts, HandAnimator* animator)
    : BaseHandTutorial(parts), _animator(animator) {}

void EightSlideHandTutorial::Initialize() {
  // The base Initialize calls SetDefaults, which already uses the animator, so the lookup has to
  // come first.
  if (!_animator) _animator = GetSceneObject().GetComponentInChildren<HandAnimator>(true);
  BaseHandTutorial::Initialize();
}

void EightSlideHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (HandAnimator* animator = _animator.Get()) animator->Rebind();
}

void EightSlideHandTutorial::StopHandAnimations() {
  BaseHandTutorial::StopHandAnimations();
  if (HandAnimator* animator = _animator.Get()) animator->Rebind();
}

// The animator loops on its own; the loop ends only when the window stops it.
engine::Routine EightSlideHandTutorial::PlayTutorialAnimation(bool) {
  if (engine::Image* image = HandImage()) image->SetAlpha(1);
  if (HandAnimator* animator = _animator.Get()) {
    // A duration of 2 gives speed 0.5, and zero or less falls back to 1. It is set on each start
    // because Rebind puts the speed back to 1.
    animator->SetSpeed(Duration() > 0 ? 1 / Duration() : 1);
    animator->SetTrigger(HandAnimator::kHandMotion);
  }
  co_await engine::WaitWhile([] { return true; });
}

}  // namespace presswork
