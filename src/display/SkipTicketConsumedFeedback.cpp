/*
 * Shows a short skip-ticket note that grows, rises and fades out at a given point. The three ways
 * to show it all end in ShowAtScreenPoint, which creates the feedback, places it and starts it.
 * The template builds a root for the position and a "Content" child for the animation, so the
 * movement does not disturb the place that was set. Initialize supplies the ticket icon, and
 * AppearProgress runs the animation.
 */
#include "src/display/SkipTicketConsumedFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/app/feedback/FeedbackSystem.h"
#include "src/economy/CurrencySystem.h"

namespace presswork {

WindowTemplate SkipTicketConsumedFeedback::Template() {
  return WindowTemplate::Of<SkipTicketConsumedFeedback>(
      {"SkipTicketConsumedFeedback", [](engine::SceneObject& root) {
         auto& rt = engine::RectTransform::Ensure(root);
         rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
         rt.SetSizeDelta({160, 160});
         auto& group = root.AddComponent<engine::CanvasGroup>();
         // The note lies over the button that was just tapped, so neither the group nor the image
         // may take the taps meant for what is beneath.
         group.SetBlocksRaycasts(false);
         engine::SceneObject& content = engine::SceneObject::Create("Content", &root.GetTransform());
         auto& contentRect = engine::RectTransform::Ensure(content);
         contentRect.SetSizeDelta({140, 140});
         auto& contentGroup = content.AddComponent<engine::CanvasGroup>();
         auto& image = content.AddComponent<engine::Image>();
         image.SetRaycastTarget(false);
         root.AddComponent<SkipTicketConsumedFeedback>(&contentRect, &contentGroup, &image);
       }});
}

SkipTicketConsumedFeedback* SkipTicketConsumedFeedback::ShowAtScreenPoint(engine::Vector2 screenPoint) {
  FeedbackSystem* feedbacks = Vantor::GetSystem<FeedbackSystem>();
  auto* feedback = feedbacks ? feedbacks->Create<SkipTicketConsumedFeedback>() : nullptr;
  // The result is null when there is no feedback system or it creates nothing, so callers must
  // check it before use.
  if (!feedback) return nullptr;
  // The position is set before Appear, so the note does not start at a wrong place.
  feedback->SetAppearPosition({screenPoint.x, screenPoint.y, 0});
  feedback->Appear();
  return feedback;
}

SkipTicketConsumedFeedback* SkipTicketConsumedFeedback::ShowAt(const engine::RectTransform& rectangle) {
  const engine::Rect r = rectangle.ScreenRect();
  // The note goes to the middle of the rectangle: with x 100 and width 200 it appears at x 200.
  return ShowAtScreenPoint({r.x + r.width / 2, r.y + r.height / 2});
}

SkipTicketConsumedFeedback* SkipTicketConsumedFeedback::ShowAtWorldPoint(engine::Vector3 worldPoint) {
  return ShowAtScreenPoint(engine::WorldToScreenPoint(engine::Camera::Main(), worldPoint));
}

void SkipTicketConsumedFeedback::SetDefaults() {
  BaseFeedback::SetDefaults();
  // The animation ends with the contents at alpha 0. Without this reset, showing the same object
  // again would leave it invisible.
  if (engine::CanvasGroup* group = contentGroup.Get()) group->SetAlpha(1);
}

void SkipTicketConsumedFeedback::Initialize() {
  BaseFeedback::Initialize();
  CurrencySystem* wallet = Vantor::GetSystem<CurrencySystem>();
  const CurrencyData* tickets = wallet ? wallet->GetSkipTicketCurrency() : nullptr;
  // Without a wallet or ticket data the image simply gets no new sprite, and the animation still
  // runs.
  if (engine::Image* image = _currencyImage.Get(); image && tickets) image->SetSprite(tickets->Asset().icon);
}

engine::Routine SkipTicketConsumedFeedback::AppearProgress() {
  engine::RectTransform* rect = content.Get();
  engine::CanvasGroup* group = contentGroup.Get();
  // All the tweens need both parts, so if one is missing the routine ends before any tween is
  // made.
  if (!rect || !group) co_return;
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  engine::Transform& t = rect->GetTransform();
  // The start is read once, so the rise has a fixed goal, kRise above it. Reading it during the
  // tween would move the goal along with the note.
  const engine::Vector2 start = rect->AnchoredPosition();
  // Join starts the rise and the fade together with the growth, so the sequence lasts as long as
  // the longest of the three.
  const engine::Sequence sequence =
      tweens.MakeSequence()
          .Append(tweens.Scale(t, kGrowScale, kGrowSeconds).SetEase(engine::Ease::OutBack))
          .Join(tweens
                    .To([rect] { return rect->AnchoredPosition(); },
                        [rect](engine::Vector2 p) { rect->SetAnchoredPosition(p); },
                        start + engine::Vector2{0, kRise}, kRiseSeconds)
                    .SetEase(engine::Ease::OutSine))
          .Join(tweens.To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f,
                          kFadeSeconds)
                    .SetEase(engine::Ease::Linear))
          .SetTarget(t);
  // The routine stays open until the sequence is over, so the appearing does not count as finished
  // while the note is still moving.
  co_await engine::WaitWhile([sequence] { return sequence.IsActive(); });
}

}  // namespace presswork
