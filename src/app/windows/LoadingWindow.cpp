/*
 * Fades a window through its canvas group's alpha and gives the scene system a routine with which
 * to show and hide it. The hooks before each fade set its starting alpha, so a fade runs over the
 * full range whatever alpha was left before.
 */
#include "src/app/windows/LoadingWindow.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "src/app/scenes/SceneSystem.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

void LoadingWindow::Initialize() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
}

void LoadingWindow::OnPreAppear() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(0);
}

engine::Routine LoadingWindow::AppearProgress() { co_await FadeTo(1, kFadeDuration); }

void LoadingWindow::OnPreDisappear() {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetAlpha(1);
}

engine::Routine LoadingWindow::DisappearProgress() {
  // The base sequence has turned touch blocking off by now; turning it on again keeps it on during
  // the fade, and the base turns it off at the end.
  SetBlocksRaycasts(true);
  co_await FadeTo(0, kFadeDuration);
}

namespace {
engine::Routine LoadingWindowStep(bool appear) {
  WindowSystem* windows = Vantor::GetSystem<WindowSystem>();
  LoadingWindow* window = windows ? windows->ForceGet<LoadingWindow>() : nullptr;
  if (!window) co_return;
  // The waits below test this reference on each check, so they also end if the window is destroyed
  // meanwhile.
  const engine::Ref<LoadingWindow> ref(window);
  if (appear) {
    window->Appear();
    co_await engine::WaitUntil([ref] { return !ref || ref->IsVisible(); });
  } else {
    window->Disappear();
    co_await engine::WaitUntil([ref] { return !ref || !ref->IsVisible(); });
  }
}
}  // namespace

void InstallLoadingWindow(SceneSystem& scenes) { scenes.SetLoadingWindowStep(&LoadingWindowStep); }

}  // namespace presswork
