#pragma once
// The opening loading bar. It creeps up 5 % per 0.2 s of real time but never passes the limit
// that start-up progress sets; when the game scene is in, it shows 100 % and the loading screen
// goes away 0.4 s of game time later.
//
// Each step that start-up reports ahead of the bar is shown for a short step of its own, in the
// order reported, even when several come at once and the game scene comes right after them: the
// bar shows 100 % only once it has shown them. It listens before any system starts (the SDK
// bridge reports from its own start). The reported steps are shown briefly (long enough to see,
// short enough not to hold the player back) rather than at the creep's pace.

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/framework/events/SceneEvents.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace presswork {

class GameOpenLoading : public engine::Component {
 public:
  static constexpr int kExecutionPriority = -1000;
  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kReportedStepSeconds = 0.08f;
  static constexpr float kRemoveDelay = 0.4f;

  GameOpenLoading() = default;
  GameOpenLoading(engine::Slider* slider, engine::Text* percentageText)
      : slider(slider), percentageText(percentageText) {}

  int32_t CurrentPercentage() const { return currentPercentage; }
  int32_t CurrentPercentageLimit() const { return currentPercentageLimit; }

  // Shows v (0..1); the percentage is rounded half to even.
  void SetValue(double v);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Progress();
  void Finish();
  engine::Routine FinishAndRemove();
  void OnSetPercentage(SetGameOpenLoadingPercentageEvent& e);
  void OnGameSceneLoaded(GameSceneLoadedEvent& e);

  engine::Ref<engine::Slider> slider;        // authored
  engine::Ref<engine::Text> percentageText;  // authored
  int32_t currentPercentageLimit = 20;
  int32_t currentPercentage = 0;
  engine::RoutineHandle progressRoutine;
  // Reported steps not shown yet, oldest first; start-up reports a handful.
  std::array<int32_t, 8> pendingSteps_{};
  size_t pendingCount_ = 0;
  bool gameSceneLoaded_ = false;
};

}  // namespace presswork
