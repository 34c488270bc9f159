/*
 * Runs a tutorial hand from pool to pool. OnPreAppear starts listening for touches; once the
 * window has appeared, AppearedRoutine fades it in and starts AnimationRoutine, which repeats
 * PlayTutorialAnimation without end. A touch stops routines and tweens and makes the window
 * disappear, and OnDisappearingComplete fades it out before ReturnToPool. These steps share two
 * routine handles, which are emptied when their routines are stopped, so a null handle means there
 * is nothing to stop.
 */
#include "src/app/handtutorial/BaseHandTutorial.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/input/InputEvents.h"
#include "src/sdk/LevelEvents.h"
#include "src/app/handtutorial/TutorialEvents.h"
#include "src/app/handtutorial/TutorialSystem.h"
#include "src/framework/events/EventManager.h"

namespace presswork {

BaseHandTutorial::BaseHandTutorial(Parts parts)
    : handImage(parts.handImage),
      handRectTransform(parts.handRectTransform),
      textRectTransform(parts.textRectTransform),
      text(parts.text) {}

void BaseHandTutorial::Initialize() {
  if (!handImage) {
    std::vector<engine::Image*> images;
    GetSceneObject().GetComponentsInChildren<engine::Image>(images, true);
    // The search does not stop at a match, so of several images named Hand the last one found is
    // used.
    for (engine::Image* image : images)
      if (image->GetSceneObject().Name() == "Hand") handImage = image;
    if (!handImage && !images.empty()) handImage = images.front();
  }
  if (!handRectTransform && handImage) handRectTransform = handImage->GetComponent<engine::RectTransform>();
  if (!text) text = GetSceneObject().GetComponentInChildren<engine::Text>(true);
  if (!textRectTransform && text) textRectTransform = text->GetComponent<engine::RectTransform>();

  SetDefaults();
  EventManager::RegisterHandler(this, &BaseHandTutorial::OnLevelLoaded);
  EventManager::RegisterHandler(this, &BaseHandTutorial::OnLevelUnloaded);
}

void BaseHandTutorial::OnDestroy() {
  EventManager::UnregisterHandler(this, &BaseHandTutorial::OnLevelLoaded);
  EventManager::UnregisterHandler(this, &BaseHandTutorial::OnLevelUnloaded);
  // A touch may still be awaited when the window is destroyed, and the event must not reach a dead
  // object.
  EventManager::UnregisterHandler(this, &BaseHandTutorial::OnPointerDown);
  BaseWindow::OnDestroy();
}

void BaseHandTutorial::SetDefaults() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0);
}

void BaseHandTutorial::StopHandAnimations() {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  if (engine::RectTransform* hand = handRectTransform.Get()) tweens.KillByTarget(hand->GetTransform());
  if (engine::Image* image = handImage.Get()) tweens.KillByTarget(*image);
}

engine::Routine BaseHandTutorial::PlayTutorialAnimation(bool) { co_await engine::WaitForSeconds(duration); }

engine::Routine BaseHandTutorial::FadeImage(engine::Image& image, float alpha, float seconds) {
  const engine::Tween fade = engine::Engine::Get()
                                 .Tweens()
                                 .To([&image] { return image.Alpha(); }, [&image](float a) { image.SetAlpha(a); },
                                     alpha, seconds)
                                 .SetEase(engine::Ease::Linear)
                                 .SetTarget(image);
  // The wait ends when the fade finishes or, for the hand's image, when StopHandAnimations kills
  // it by its target. The image must outlive the tween, whose lambdas hold it by reference.
  co_await engine::WaitWhile([fade] { return fade.IsActive(); });
}

void BaseHandTutorial::OnLevelLoaded(LevelLoadedEvent&) {
  EventManager::RegisterHandler(this, &BaseHandTutorial::OnPointerDown);
}

void BaseHandTutorial::OnLevelUnloaded(LevelUnloadedEvent&) {
  EventManager::UnregisterHandler(this, &BaseHandTutorial::OnPointerDown);
}

void BaseHandTutorial::OnPreAppear() { EventManager::RegisterHandler(this, &BaseHandTutorial::OnPointerDown); }

void BaseHandTutorial::OnAppearingComplete() {
  BaseWindow::OnAppearingComplete();
  TutorialAppearingCompletedEvent::Create().Send();
  // A loop left from an earlier showing would run beside the new one, since the new handle
  // replaces the old.
  StopAnimationRoutines();
  appearedRoutine = StartRoutine(AppearedRoutine());
}

// Its own routine: the appear sequence that calls OnAppearingComplete must not be stopped from
// inside itself.
engine::Routine BaseHandTutorial::AppearedRoutine() {
  co_await FadeTo(1, kFadeDuration);
  PlayAnimation(true, false);
}

void BaseHandTutorial::PlayAnimation(bool isFirst, bool delay) {
  if (!animationRoutine.IsNull()) StopRoutine(animationRoutine);
  animationRoutine = {};
  // An inactive window is left with no loop, the old one having just been stopped.
  if (!GetSceneObject().ActiveInHierarchy()) return;
  animationRoutine = StartRoutine(AnimationRoutine(isFirst, delay));
}

engine::Routine BaseHandTutorial::AnimationRoutine(bool isFirst, bool delay) {
  if (delay) co_await engine::WaitForSeconds(delayBetweenLoops);
  // The delay is waited once, before the first pass, not between passes. With isFirst true the
  // passes get true, false, false and so on. Each pass must wait for something, or this loop would
  // never give control back.
  for (bool first = isFirst;; first = false) {
    ++loopsStarted;
    co_await PlayTutorialAnimation(first);
  }
}

void BaseHandTutorial::StopAnimationRoutines() {
  if (!appearedRoutine.IsNull()) StopRoutine(appearedRoutine);
  if (!animationRoutine.IsNull()) StopRoutine(animationRoutine);
  appearedRoutine = {};
  animationRoutine = {};
}

void BaseHandTutorial::OnPointerDown(PointerDownEvent&) {
  if (!IsVisible()) return;
  // Routines go before tweens: a loop that waits on a killed tween would carry on and could start
  // the next one.
  StopAnimationRoutines();
  StopHandAnimations();
  Disappear(std::nullopt, std::nullopt, false);
  EventManager::UnregisterHandler(this, &BaseHandTutorial::OnPointerDown);
}

void BaseHandTutorial::OnDisappearingComplete() {
  StopHandAnimations();
  engine::CanvasGroup* group = CanvasGroup();
  if (!group) {
    SetDefaults();
    ReturnToPool();
    return;
  }
  engine::Engine::Get()
      .Tweens()
      .To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, kFadeDuration)
      .SetEase(engine::Ease::Linear)
      .SetTarget(*group)
      .OnComplete([self = engine::Ref<BaseHandTutorial>(this)] {
        // The window can be destroyed while the fade runs, so the reference is looked up only at
        // the end.
        if (BaseHandTutorial* hand = self.Get()) {
          hand->SetDefaults();
          hand->ReturnToPool();
        }
      });
}

void BaseHandTutorial::ReturnToPool() {
  // The cast holds because OnTakenFromPool, which takes a TutorialSystem, is the only place that
  // sets pool. A window that was never taken from a pool stays where it is.
  auto* owner = static_cast<vantor_tutorial::TutorialSystem*>(pool.Get());
  if (owner) owner->Release(*this);
}

void BaseHandTutorial::OnTakenFromPool(vantor_tutorial::TutorialSystem& owner) {
  pool = &owner;
  StopAnimationRoutines();
  StopHandAnimations();
  SetDefaults();
}

void BaseHandTutorial::OnReturnedToPool() {
  StopAnimationRoutines();
  StopHandAnimations();
  SetDefaults();
  loopsStarted = 0;
}

}  // namespace presswork
