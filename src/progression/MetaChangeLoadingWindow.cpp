/*
 * Fades a covering window in, holds it, then lets it dismiss itself: the end of the appearance
 * calls Disappear, which leads straight into the fade-out.
 */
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
  co_await FadeTo(1, kFadeDuration);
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
  // Set before the fade starts, so the window still catches input while it grows transparent.
  SetBlocksRaycasts(true);
  co_await FadeTo(0, kFadeDuration);
}

}  // namespace presswork
