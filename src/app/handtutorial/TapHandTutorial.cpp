/*
 * Plays the tap gesture as a chain of awaited tweens: the hand fades in, shrinks as if pressing,
 * grows back and fades out. The tap mark runs beside the second half on its own tweens, which are
 * not awaited. SetDefaults and the end of each cycle both leave the mark at zero scale, which the
 * next cycle counts on. StopHandAnimations must reach the tweens of the hand, the mark and the
 * window alike.
 */
#include "src/app/handtutorial/TapHandTutorial.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace presswork {

TapHandTutorial::TapHandTutorial(Parts parts, engine::RectTransform* tapRectTransform, engine::Image* tapImage)
    : BaseHandTutorial(parts), tapRectTransform(tapRectTransform), tapImage(tapImage) {}

// Fills in missing mark parts before the base initialises. A rect that was passed in is kept;
// otherwise it is taken from the image.
void TapHandTutorial::Initialize() {
  if (!tapImage) {
    std::vector<engine::Image*> images;
    GetSceneObject().GetComponentsInChildren<engine::Image>(images, true);
    // The loop does not stop at a match, so of several images named "Tap" the last one is kept.
    for (engine::Image* image : images)
      if (image->GetSceneObject().Name() == "Tap") tapImage = image;
  }
  if (!tapRectTransform && tapImage) tapRectTransform = tapImage->GetComponent<engine::RectTransform>();
  BaseHandTutorial::Initialize();
}

void TapHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  // Zero scale hides the mark whatever its alpha is. The hand goes back to full scale because a
  // stopped cycle may have left it pressed.
  if (engine::RectTransform* tap = tapRectTransform.Get()) tap->GetTransform().SetLocalScale(engine::Vector3::Zero());
  if (engine::RectTransform* hand = HandRectTransform()) hand->GetTransform().SetLocalScale(engine::Vector3::One());
}

// Tweens are found by the object they are tagged with, so each target used in this class needs its
// own kill here: the window for the slide back, the image for the mark's fade-out.
void TapHandTutorial::StopHandAnimations() {
  BaseHandTutorial::StopHandAnimations();
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  if (engine::RectTransform* tap = tapRectTransform.Get()) tweens.KillByTarget(tap->GetTransform());
  if (engine::Image* image = tapImage.Get()) tweens.KillByTarget(*image);
  if (engine::RectTransform* window = RectTransform()) tweens.KillByTarget(window->GetTransform());
}

engine::Routine TapHandTutorial::ScaleTo(engine::Transform& transform, float scale, float seconds) {
  const engine::Tween t = engine::Engine::Get().Tweens().Scale(transform, scale, seconds).SetEase(Ease());
  co_await engine::WaitWhile([t] { return t.IsActive(); });
}

engine::Routine TapHandTutorial::PlayTutorialAnimation(bool isFirst) {
  engine::RectTransform* hand = HandRectTransform();
  engine::Image* image = HandImage();
  if (!hand || !image) co_return;
  // Sliding the window back to its origin doubles as the pause between loops: it takes
  // DelayBetweenLoops even if the window is already there.
  if (!isFirst) {
    if (engine::RectTransform* window = RectTransform()) {
      const engine::Tween back = engine::Engine::Get()
                                     .Tweens()
                                     .To([window] { return window->AnchoredPosition(); },
                                         [window](engine::Vector2 p) { window->SetAnchoredPosition(p); },
                                         engine::Vector2{0, 0}, DelayBetweenLoops())
                                     .SetEase(Ease())
                                     .SetTarget(window->GetTransform());
      co_await engine::WaitWhile([back] { return back.IsActive(); });
    }
  }
  co_await FadeImage(*image, 1, kFadeDuration);
  co_await ScaleTo(hand->GetTransform(), kPressedScale, Duration());
  engine::Image* tap = tapImage.Get();
  engine::RectTransform* tapRect = tapRectTransform.Get();
  // The mark is still at zero scale, so this fade is not seen. It makes the mark opaque before it
  // grows and holds the hand down for kFadeDuration.
  if (tap) co_await FadeImage(*tap, 1, kFadeDuration);
  // The hand comes back up while the mark grows and then fades.
  if (tap && tapRect) {
    engine::Transform& mark = tapRect->GetTransform();
    engine::Image* markImage = tap;
    engine::Engine::Get()
        .Tweens()
        .Scale(mark, 1.0f, kTapGrowShare * Duration())
        .SetEase(Ease())
        .OnComplete([markImage = engine::Ref<engine::Image>(markImage)] {
          // The Ref is resolved only when the growth completes, so an image destroyed meanwhile is
          // skipped.
          if (engine::Image* m = markImage.Get())
            engine::Engine::Get()
                .Tweens()
                .To([m] { return m->Alpha(); }, [m](float a) { m->SetAlpha(a); }, 0.0f, kFadeOutDuration)
                .SetEase(engine::Ease::Linear)
                .SetTarget(*m);
        });
  }
  // With a duration of 1 s the mark is full size at 0.8 s and gone at 1.05 s, while the hand is up
  // at 1 s and faded at 1.25 s. The reset below therefore comes after the mark's fade.
  co_await ScaleTo(hand->GetTransform(), 1, Duration());
  co_await FadeImage(*image, 0, kFadeOutDuration);
  if (tapRect) tapRect->GetTransform().SetLocalScale(engine::Vector3::Zero());
}

}  // namespace presswork
