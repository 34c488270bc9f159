/*
 * Swings the hand sideways by tweening its anchored position, one cycle per call of
 * PlayTutorialAnimation. The first cycle starts from the centre with a fade-in; later ones carry
 * on from where the hand stands. Each MoveHand is awaited, so the swings never overlap.
 */
#include "src/app/handtutorial/SwipeHandTutorial.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace presswork {

void SwipeHandTutorial::SetDefaults() {
  BaseHandTutorial::SetDefaults();
  if (engine::RectTransform* hand = HandRectTransform()) hand->SetAnchoredPosition({0, 0});
}

engine::Routine SwipeHandTutorial::MoveHand(engine::Vector2 to, float seconds) {
  engine::RectTransform* hand = HandRectTransform();
  if (!hand) co_return;
  const engine::Tween move = engine::Engine::Get()
                                 .Tweens()
                                 .To([hand] { return hand->AnchoredPosition(); },
                                     [hand](engine::Vector2 p) { hand->SetAnchoredPosition(p); }, to, seconds)
                                 .SetEase(Ease())
                                 .SetTarget(hand->GetTransform());
  // The wait ends as soon as the tween is inactive, whatever ended it.
  co_await engine::WaitWhile([move] { return move.IsActive(); });
}

engine::Routine SwipeHandTutorial::PlayTutorialAnimation(bool isFirst) {
  if (isFirst) {
    if (engine::RectTransform* hand = HandRectTransform()) hand->SetAnchoredPosition({0, 0});
    // The fade runs alongside the first half swing.
    if (engine::Image* image = HandImage()) {
      image->SetAlpha(0);
      StartRoutine(FadeImage(*image, 1, kFadeDuration));
    }
    // From the centre the way is 200 units, against 360 for a full swing from -160 to 200. Half
    // the time keeps the pace similar: with a duration of 1 s, 200 units in 0.5 s, then 360 in 1
    // s.
    co_await MoveHand(rightTo, Duration() / 2);
  } else {
    co_await MoveHand(rightTo, Duration());
  }
  co_await MoveHand(leftTo, Duration());
}

}  // namespace presswork
