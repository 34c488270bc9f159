#pragma once
// The opening loading bar. It creeps up 5 % per 0.2 s of real time but never passes the limit
// that start-up progress sets; when the game scene is in, it shows 100 % and the loading screen
// goes away 0.4 s of game time later.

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
  static constexpr float kStepSeconds = 0.2f;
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
  engine::Routine FinishAndRemove();
  void OnSetPercentage(SetGameOpenLoadingPercentageEvent& e);
  void OnGameSceneLoaded(GameSceneLoadedEvent& e);

  engine::Ref<engine::Slider> slider;        // authored
  engine::Ref<engine::Text> percentageText;  // authored
  int32_t currentPercentageLimit = 20;
  int32_t currentPercentage = 0;
  engine::RoutineHandle progressRoutine;
};

}  // namespace presswork
