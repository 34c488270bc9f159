#include "src/app/windows/GameOpenLoading.h"

#include <algorithm>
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
    co_await engine::WaitForSecondsRealtime(pendingCount_ > 0 ? kReportedStepSeconds : kStepSeconds);
    // Steps the bar has crept past need no step of their own.
    size_t next = 0;
    while (next < pendingCount_ && pendingSteps_[next] <= currentPercentage) ++next;
    if (next < pendingCount_) {
      const int32_t step = pendingSteps_[next++];
      SetValue(step / 100.0);
      // The creep goes on from the step shown, 5 % a step.
      steps = step / 5 + 1;
    }
    std::copy(pendingSteps_.begin() + static_cast<std::ptrdiff_t>(next),
              pendingSteps_.begin() + static_cast<std::ptrdiff_t>(pendingCount_), pendingSteps_.begin());
    pendingCount_ -= next;
    if (next > 0) continue;
    if (gameSceneLoaded_) {
      Finish();
      co_return;
    }
    if (currentPercentage < currentPercentageLimit) {
      SetValue(steps * static_cast<double>(kStepSeconds) / 4.0);
      ++steps;
    }
  }
}

void GameOpenLoading::OnSetPercentage(SetGameOpenLoadingPercentageEvent& e) {
  currentPercentageLimit = e.Percentage;
  const int32_t last = pendingCount_ > 0 ? pendingSteps_[pendingCount_ - 1] : currentPercentage;
  if (e.Percentage <= last) return;
  // A full list drops the oldest step: the newest progress matters most.
  if (pendingCount_ == pendingSteps_.size()) {
    std::copy(pendingSteps_.begin() + 1, pendingSteps_.end(), pendingSteps_.begin());
    --pendingCount_;
  }
  pendingSteps_[pendingCount_++] = e.Percentage;
}

void GameOpenLoading::OnGameSceneLoaded(GameSceneLoadedEvent&) {
  gameSceneLoaded_ = true;
  // Steps still to show finish first; the progress routine then finishes the bar.
  if (pendingCount_ > 0) return;
  StopRoutine(progressRoutine);
  Finish();
}

void GameOpenLoading::Finish() {
  SetValue(1);
  StartRoutine(FinishAndRemove());
}

engine::Routine GameOpenLoading::FinishAndRemove() {
  co_await engine::WaitForSeconds(kRemoveDelay);
  engine::Destroy(GetSceneObject());
}

}  // namespace presswork
