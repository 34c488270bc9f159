#pragma once
// The base of the hand tutorials: a window that fades in, loops its hand animation and vanishes
// on the player's first touch once it is visible (a touch while it still appears is ignored).
//
// It listens for touches from the moment it starts appearing, and also whenever a level loads
// (until the level unloads). When it has disappeared it fades out and goes back to the pool it
// was taken from, if any; taken from or returned to the pool it stops the hand's animations and
// puts its parts back to their defaults.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "src/app/handtutorial/IHandTutorial.h"
#include "src/app/windows/BaseWindow.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace presswork {

struct LevelLoadedEvent;
struct LevelUnloadedEvent;
struct PointerDownEvent;
namespace vantor_tutorial {
class TutorialSystem;
}

class BaseHandTutorial : public BaseWindow, public IHandTutorial {
 public:
  static constexpr float kFadeDuration = 0.15f;

  struct Parts {
    engine::Image* handImage = nullptr;
    engine::RectTransform* handRectTransform = nullptr;
    engine::RectTransform* textRectTransform = nullptr;
    engine::Text* text = nullptr;
  };

  BaseHandTutorial() = default;
  // Parts left null are looked up at creation: the image named "Hand" (else the first image
  // below the window), its rectangle, and the first text with its rectangle.
  explicit BaseHandTutorial(Parts parts);

  float Duration() const override { return duration; }
  float DelayBetweenLoops() const override { return delayBetweenLoops; }
  engine::Ease Ease() const override { return ease; }
  void SetDuration(float seconds) { duration = seconds; }
  void SetDelayBetweenLoops(float seconds) { delayBetweenLoops = seconds; }

  engine::Image* HandImage() const { return handImage.Get(); }
  engine::RectTransform* HandRectTransform() const { return handRectTransform.Get(); }
  engine::Text* Text() const { return text.Get(); }
  // Loops of the hand animation begun since the window became visible.
  int LoopsStarted() const { return loopsStarted; }

  // Stops the loop and runs it again, after DelayBetweenLoops if delay.
  void PlayAnimation(bool isFirst, bool delay);

  // The pool this window goes back to; set by the hand-tutorial system.
  void OnTakenFromPool(vantor_tutorial::TutorialSystem& owner);
  void OnReturnedToPool();

  void OnDestroy() override;

 protected:
  virtual void SetDefaults();
  // One loop of the animation; the base restarts it when it ends.
  virtual engine::Routine PlayTutorialAnimation(bool isFirst);
  // Kills every tween of the hand's parts.
  virtual void StopHandAnimations();

  void Initialize() override;
  void OnPreAppear() override;
  void OnAppearingComplete() override;
  void OnDisappearingComplete() override;

  // Tweens the image's alpha, tagged with the image.
  static engine::Routine FadeImage(engine::Image& image, float alpha, float seconds);

 private:
  engine::Routine AppearedRoutine();
  engine::Routine AnimationRoutine(bool isFirst, bool delay);
  void StopAnimationRoutines();
  void OnLevelLoaded(LevelLoadedEvent& e);
  void OnLevelUnloaded(LevelUnloadedEvent& e);
  void OnPointerDown(PointerDownEvent& e);
  void ReturnToPool();

  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::RectTransform> handRectTransform;
  engine::Ref<engine::RectTransform> textRectTransform;
  engine::Ref<engine::Text> text;
  float duration = 1;
  float delayBetweenLoops = 0.5f;
  engine::Ease ease = engine::Ease::InOutSine;

  engine::RoutineHandle appearedRoutine;
  engine::RoutineHandle animationRoutine;
  engine::Ref<engine::Component> pool;  // the hand-tutorial system that handed this window out
  bool listening = false;
  int loopsStarted = 0;
};

}  // namespace presswork
