/*
 * Drives a loading bar from a routine that ticks in real time and from two events. The routine
 * raises the bar step by step while the shown percentage is below a limit, and one event moves
 * that limit. The other stops the routine before showing 100 %, so that no later tick can
 * overwrite it, and then starts the delayed removal.
 */
#include "src/app/windows/GameOpenLoading.h"

#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/framework/events/EventManager.h"

namespace presswork {

void GameOpenLoading::OnEnable() {
  // The bar restarts from 0 here, but the limit keeps the value it last had.
  SetValue(0);
  EventManager::RegisterHandler(this, &GameOpenLoading::OnSetPercentage);
  EventManager::RegisterHandler(this, &GameOpenLoading::OnGameSceneLoaded);
  progressRoutine = StartRoutine(Progress());
}

void GameOpenLoading::OnDisable() {
  EventManager::UnregisterHandler(this, &GameOpenLoading::OnSetPercentage);
  EventManager::UnregisterHandler(this, &GameOpenLoading::OnGameSceneLoaded);
}

void GameOpenLoading::SetValue(double v) {
  if (engine::Slider* s = slider.Get()) s->SetValue(static_cast<float>(v));
  // nearbyint rounds in the default mode, to nearest with halves to even.
  currentPercentage = static_cast<int32_t>(std::nearbyint(v * 100.0));
  if (engine::Text* t = percentageText.Get()) t->SetText(std::to_string(currentPercentage) + "%");
}

engine::Routine GameOpenLoading::Progress() {
  // t counts in whole steps so that it stays exact: t = steps * 0.2 s, shown as t / 4.
  int steps = 0;
  while (true) {
    co_await engine::WaitForSecondsRealtime(kStepSeconds);
    // With the limit at 20, the ticks show 0, 5, 10, 15 and 20 %, then hold. Steps are not counted
    // while holding, so a raised limit continues at 25 %.
    if (currentPercentage < currentPercentageLimit) {
      SetValue(steps * static_cast<double>(kStepSeconds) / 4.0);
      ++steps;
    }
  }
}

void GameOpenLoading::OnSetPercentage(SetGameOpenLoadingPercentageEvent& e) { currentPercentageLimit = e.Percentage; }

void GameOpenLoading::OnGameSceneLoaded(GameSceneLoadedEvent&) {
  StopRoutine(progressRoutine);
  SetValue(1);
  StartRoutine(FinishAndRemove());
}

engine::Routine GameOpenLoading::FinishAndRemove() {
  co_await engine::WaitForSeconds(kRemoveDelay);
  engine::Destroy(GetSceneObject());
}

}  // namespace presswork
