#include "src/progression/MetaChangeLoadingWindow.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

namespace presswork {

void MetaChangeLoadingWindow::Initialize() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
}

void MetaChangeLoadingWindow::OnPreAppear() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0);
}

engine::Routine MetaChangeLoadingWindow::AppearProgress() {
  co_await Fade(1);
  co_await engine::WaitForSeconds(kHoldDuration);
}

void MetaChangeLoadingWindow::OnAppearingComplete() {
  BaseWindow::OnAppearingComplete();
  Disappear();
}

void MetaChangeLoadingWindow::OnPreDisappear() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
}

engine::Routine MetaChangeLoadingWindow::DisappearProgress() {
  SetBlocksRaycasts(true);
  co_await Fade(0);
}

engine::Routine MetaChangeLoadingWindow::Fade(float alpha) {
  engine::CanvasGroup* group = CanvasGroup();
  if (!group) co_return;
  const engine::Tween fade = engine::Engine::Get()
                                 .Tweens()
                                 .To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                                     alpha, kFadeDuration)
                                 .SetEase(engine::Ease::Linear)
                                 .SetTarget(*group);
  co_await engine::WaitWhile([fade] { return fade.IsActive(); });
}

}  // namespace presswork
