#pragma once
// A window created by the pop-up system inside the main canvas's safe area. It opens with a
// 0.35 s overshooting scale from 0, closes when its background is tapped, and destroys itself
// at the end of the frame in which it finished disappearing.

#include "engine/routine/RoutineScheduler.h"
#include "src/app/windows/BaseWindow.h"
#include "src/app/windows/IPopUp.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace presswork {

class PopUpSystem;

class BasePopUp : public BaseWindow, public IPopUp {
 public:
  static constexpr float kOpenDuration = 0.35f;

  void OnBackgroundTap() override;

 protected:
  void Initialize() override;
  void OnDisappearingComplete() override;
  PopUpSystem* GetPopUpSystem();
  // The pop-ups whose contents grow in after the window: contents at scale 0 (at Initialize),
  // then to 1 with an overshoot over the seconds (as AppearProgress).
  void HideContents();
  engine::Routine GrowContents(float seconds);

  engine::Ref<engine::RectTransform> _contentsRectTransform;
  engine::Ref<engine::Graphic> _backGroundGraphic;
  engine::Ref<engine::Button> _backgroundButton;

 private:
  engine::Routine DestroyAtEndOfFrame();

  engine::Ref<engine::Component> _popUpSystem;
  engine::RoutineHandle destroyRoutine;
  bool destroyPending = false;
};

}  // namespace presswork
