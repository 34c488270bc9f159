/*
 * Runs a pop-up message from its placing to its return to the pool: it grows, swings, then either
 * drifts off fading or shrinks away. OnPreAppear must come before AppearProgress, which reads the
 * swing direction and start position it sets. Animations are stopped and defaults restored on both
 * leaving and entering the pool, so a reused message carries nothing over.
 */
#include "src/app/feedback/BaseFeedback.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "src/app/feedback/FeedbackSystem.h"

namespace presswork {

void BaseFeedback::SetDefaults() {
  // A fade leaves the alpha at 0, so it has to be restored before the next use.
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
  if (engine::RectTransform* rect = content.Get()) {
    rect->GetTransform().SetLocalScale(engine::Vector3::Zero());
    rect->GetTransform().SetLocalEulerAngles(engine::Vector3::Zero());
    rect->SetAnchoredPosition({0, 0});
  }
}

void BaseFeedback::StopContentAnimations() {
  // Reaches the whole sequence because AppearProgress names this transform as its target.
  if (engine::RectTransform* rect = content.Get()) engine::Engine::Get().Tweens().KillByTarget(rect->GetTransform());
}

void BaseFeedback::Initialize() { SetDefaults(); }

void BaseFeedback::OnTakenFromPool(FeedbackSystem& owner) {
  pool = &owner;
  // Stopped before the reset, or a running tween could overwrite the defaults.
  StopContentAnimations();
  SetDefaults();
}

void BaseFeedback::OnReturnedToPool() {
  StopContentAnimations();
  SetDefaults();
}

void BaseFeedback::OnPreAppear() {
  StopContentAnimations();
  // Half of them swing the other way first.
  if (std::uniform_int_distribution<int>(0, 1)(random) == 1) rotationAngle = -rotationAngle;
  engine::Transform& t = GetTransform();
  t.SetPosition(appearPosition);
  // The world position may lie off the parent's plane; zeroing the local z puts the message back
  // on it.
  engine::Vector3 local = t.LocalPosition();
  local.z = 0;
  t.SetLocalPosition(local);
  // Read after the move, since the drift starts from here.
  if (engine::RectTransform* rect = RectTransform()) appearAncPosition = rect->AnchoredPosition();
}

engine::Routine BaseFeedback::AppearProgress() {
  engine::RectTransform* rect = content.Get();
  engine::RectTransform* self = RectTransform();
  engine::CanvasGroup* group = CanvasGroup();
  if (!rect || !self || !group) co_return;
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  engine::Transform& t = rect->GetTransform();
  // The duration is shared among the swings: 1.2 s with three repeats gives 0.4 s each. Below two
  // repeats there is one swing of the full duration.
  const int repeat = std::max(rotationRepeat, 1);
  const float d = rotationRepeat >= 2 ? duration / static_cast<float>(rotationRepeat) : duration;
  const float swingsStart = kSwingDelay + d / 2;
  engine::Sequence sequence = tweens.MakeSequence();
  // The first rotation goes from upright to one side, half the arc, so it takes d / 2. The full
  // swings start when it ends and run back and forth between the two sides.
  sequence.Append(tweens.Scale(t, scale, kGrowSeconds).SetEase(engine::Ease::OutBack))
      .Insert(kSwingDelay, tweens.LocalRotate(t, {0, 0, rotationAngle}, d / 2).SetEase(engine::Ease::InOutSine))
      .Insert(swingsStart, tweens.LocalRotate(t, {0, 0, -rotationAngle}, d)
                               .SetEase(engine::Ease::InOutSine)
                               .SetLoops(repeat, engine::LoopType::Yoyo));
  if (hasFadeOffDisappear) {
    // Covers all the swings plus the extra time: 0.4 s times three is 1.2 s before
    // kFadeExtraSeconds is added.
    const float drift = d * static_cast<float>(repeat) + kFadeExtraSeconds;
    sequence
        .Insert(swingsStart, tweens
                                 .To([self] { return self->AnchoredPosition(); },
                                     [self](engine::Vector2 p) { self->SetAnchoredPosition(p); },
                                     appearAncPosition + disappearAncOffset, drift)
                                 .SetEase(engine::Ease::OutSine))
        .Insert(swingsStart, tweens.To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                                       0.0f, drift));
  } else {
    // Without the fade, the message turns upright after the last swing and only then shrinks to
    // nothing.
    sequence.Append(tweens.LocalRotate(t, {0, 0, 0}, d / 2).SetEase(engine::Ease::InOutSine))
        .Append(tweens.Scale(t, 0.0f, kGrowSeconds).SetEase(engine::Ease::InBack));
  }
  sequence.SetTarget(t);
  co_await engine::WaitWhile([sequence] { return sequence.IsActive(); });
}

void BaseFeedback::OnAppearingComplete() {
  // The base class finishes first, because the steps below give the object up. One without a pool
  // is destroyed instead.
  BaseWindow::OnAppearingComplete();
  if (auto* owner = static_cast<FeedbackSystem*>(pool.Get()))
    owner->Release(*this);
  else
    engine::Destroy(GetSceneObject());
}

}  // namespace presswork
