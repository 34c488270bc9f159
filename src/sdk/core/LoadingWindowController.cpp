/*
 * Runs the loading window as two parallel activities: a repeating fade on the label, and a routine
 * that polls the caller's check. When the check turns true, the routine stops the fade and
 * destroys the window's object.
 */
#include "src/sdk/core/LoadingWindowController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Awaitables.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace presswork {

void LoadingWindowController::InternalInitialize(std::function<bool()> initializationCheck) {
  Animate();
  StartRoutine(WaitForInitialization(std::move(initializationCheck)));
}

engine::Routine LoadingWindowController::WaitForInitialization(std::function<bool()> initializationCheck) {
  // Waits before it checks, so the window lasts to the end of a frame even if the check is true
  // from the start.
  do {
    co_await engine::EndOfFrame();
  } while (!initializationCheck());
  OnSDKInitialized();
}

void LoadingWindowController::Animate() {
  engine::Text* label = _organizationText.Get();
  if (!label) return;
  label->SetColor({1, 1, 1, 0});
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  auto get = [label] { return label->GetColor(); };
  auto set = [label](engine::Color c) { label->SetColor(c); };
  _sequence = tweens.MakeSequence();
  // One pass fades in for 0.5 s, holds for 0.3 s and fades out for 0.9 s. It ends at alpha 0,
  // where it began, so the repeat shows no jump.
  _sequence.Pause()
      .SetDelay(0.5f)
      .Append(tweens.To(get, set, engine::Color{1, 1, 1, 1}, 0.5f))
      .AppendInterval(0.3f)
      .Append(tweens.To(get, set, engine::Color{1, 1, 1, 0}, 0.9f))
      .SetLoops(-1)
      .SetTarget(*label)
      .Play();
}

void LoadingWindowController::OnSDKInitialized() {
  DeInitialize();
  // The whole window goes with its controller: nothing of it is left over the game.
  engine::Destroy(GetSceneObject());
}

void LoadingWindowController::DeInitialize() {
  // The tween's functions hold a plain label pointer, so the sequence has to stop before the label
  // goes.
  if (_sequence.IsActive()) _sequence.Kill();
}

void LoadingWindowController::OnDestroy() { DeInitialize(); }

void LoadingWindowManager::ShowLoadingWindow(const engine::Template& window, std::function<bool()> initializationCheck) {
  if (!window.build) return;
  engine::SceneObject& root = engine::Instantiate(window);
  if (auto* controller = root.GetComponent<LoadingWindowController>())
    controller->Initialize(std::move(initializationCheck));
}

}  // namespace presswork
