/*
 * Runs the life of a window: set up once, registered with the window system, shown, hidden and
 * unregistered. Appear and Disappear check whether the sequence may run and then start a routine,
 * which calls the hook before it, starts the nested windows, plays the window's own progress,
 * waits for the nested ones and calls the completion hook. The appearing, disappearing and visible
 * flags are shared by these routines and the guards. Derived windows change the behaviour by
 * overriding the hooks and the progress routines.
 */
#include "src/app/windows/BaseWindow.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenManager.h"
#include "src/app/windows/WindowSystem.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {

// Looked up on first use and kept. The result is null when the object has no such component, so
// callers check it.
engine::CanvasGroup* BaseWindow::CanvasGroup() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
  return canvasGroup.Get();
}

engine::Canvas* BaseWindow::Canvas() {
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  return canvas.Get();
}

engine::RectTransform* BaseWindow::RectTransform() {
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
  return rectTransform.Get();
}

const std::vector<engine::Ref<BaseWindow>>& BaseWindow::Windows() {
  // The nested windows are gathered once, at any depth below this one, so a window added later is
  // not noticed. One destroyed later leaves an empty Ref, which is why the loops over this list
  // test each entry.
  if (!windowsGathered) {
    windowsGathered = true;
    std::vector<BaseWindow*> found;
    GetSceneObject().GetComponentsInChildren<BaseWindow>(found, true);
    for (BaseWindow* w : found)
      if (w != this) windows.emplace_back(w);
  }
  return windows;
}

void BaseWindow::SetActive(bool isActive) { GetSceneObject().SetActive(isActive); }

void BaseWindow::SetInteractible(bool isInteractable) {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetInteractable(isInteractable);
}

void BaseWindow::SetBlocksRaycasts(bool blocks) {
  if (engine::CanvasGroup* group = CanvasGroup()) group->SetBlocksRaycasts(blocks);
}

void BaseWindow::SetActiveBlocker(bool active) {
  if (engine::SceneObject* blocker = blockerObject.Get()) blocker->SetActive(active);
}

void BaseWindow::Awake() {
  // Initialize must not run twice, since derived windows add listeners and start tweens there.
  if (isInitialized) return;
  isInitialized = true;
  Initialize();
}

void BaseWindow::Start() {
  if (WindowSystem* system = Vantor::GetSystem<WindowSystem>()) system->Add(this);
}

// Leaving the active hierarchy stops the window's routines; a sequence cut short this way must
// not leave the window stuck as appearing or disappearing.
void BaseWindow::OnDisable() {
  isAppearing = false;
  isDisappearing = false;
}

void BaseWindow::OnDestroy() {
  // Without a Vantor instance there is no window system to leave, so this returns before asking
  // for one.
  if (!SingletonComponent<Vantor>::HasInstance()) return;
  if (WindowSystem* system = Vantor::FindSystem<WindowSystem>()) system->Remove(this);
}

void BaseWindow::Appear(std::optional<float> delay, std::optional<float> duration) {
  // Only a running appearance is refused; a window that is already visible goes through the whole
  // sequence again.
  if (isAppearing || IsDestroying()) return;
  // Activation comes before the hierarchy test, because a window hidden by deactivation would
  // otherwise fail it.
  SetActive(true);
  // A window under an inactive parent cannot run its sequence.
  if (!GetSceneObject().ActiveInHierarchy()) return;
  StartRoutine(AppearRoutine(delay, duration));
}

void BaseWindow::Disappear(std::optional<float> delay, std::optional<float> duration, bool disactivate) {
  if (isDisappearing || IsDestroying() || GetSceneObject().IsDestroying()) return;
  // An inactive window runs no routines; it is not on screen either.
  if (!GetSceneObject().ActiveInHierarchy()) return;
  StartRoutine(DisappearRoutine(delay, duration, disactivate));
}

// By default the progress is a single frame with no animation; derived windows override it to play
// one.
engine::Routine BaseWindow::AppearProgress() { co_await engine::NextFrame(); }
engine::Routine BaseWindow::DisappearProgress() { co_await engine::NextFrame(); }

void BaseWindow::OnAppearingComplete() { SetActiveBlocker(false); }

bool BaseWindow::AnyNestedAppearing() {
  for (const auto& w : Windows())
    if (w && w->IsAppearing()) return true;
  return false;
}

bool BaseWindow::AnyNestedDisappearing() {
  for (const auto& w : Windows())
    if (w && w->IsDisappearing()) return true;
  return false;
}

// The delay and duration are passed on to the nested windows; this window's own timing comes from
// AppearProgress.
engine::Routine BaseWindow::AppearRoutine(std::optional<float> delay, std::optional<float> duration) {
  isAppearing = true;
  OnPreAppear();
  SetBlocksRaycasts(true);
  for (const auto& w : Windows())
    if (w) w->Appear(delay, duration);
  co_await engine::NextFrame();
  co_await AppearProgress();
  // The parent counts as visible only after its nested windows have finished. One that is
  // deactivated midway has its flag cleared by OnDisable, so it does not hold the parent up.
  if (AnyNestedAppearing()) co_await engine::WaitWhile([this] { return AnyNestedAppearing(); });
  SetBlocksRaycasts(true);
  // The flags are settled before the hook runs, so an override already sees a visible window that
  // is no longer appearing.
  isVisible = true;
  isAppearing = false;
  OnAppearingComplete();
}

engine::Routine BaseWindow::DisappearRoutine(std::optional<float> delay, std::optional<float> duration,
                                             bool disactivate) {
  isDisappearing = true;
  OnPreDisappear();
  for (const auto& w : Windows())
    if (w) w->Disappear(delay, duration, false);
  // Touches are let through from the start of the sequence, not only once the window has gone.
  SetBlocksRaycasts(false);
  co_await engine::NextFrame();
  co_await DisappearProgress();
  if (AnyNestedDisappearing()) co_await engine::WaitWhile([this] { return AnyNestedDisappearing(); });
  isDisappearing = false;
  isVisible = false;
  OnDisappearingComplete();
  SetBlocksRaycasts(false);
  // Deactivation stops the window's routines, including any that the completion hook has just
  // started, so it comes last and callers that need such a routine pass false.
  if (disactivate) SetActive(false);
}

// Returns once the fade has ended, so a progress routine can await it. Without a canvas group it
// finishes at once and nothing fades.
engine::Routine BaseWindow::FadeTo(float alpha, float duration) {
  engine::CanvasGroup* group = CanvasGroup();
  if (!group) co_return;
  const engine::Tween fade = engine::Engine::Get()
                                 .Tweens()
                                 .To([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                                     alpha, duration)
                                 .SetEase(engine::Ease::Linear)
                                 .SetTarget(*group);
  co_await engine::WaitWhile([fade] { return fade.IsActive(); });
}

}  // namespace presswork
