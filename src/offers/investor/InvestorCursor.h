#pragma once
// The HUD pointer to the investor while it stands off the screen: it runs along the screen's
// edges toward it, its arrow turned its way, and counts the investor's time down. A tap on it
// puts the camera at the investor's view at once. It shows only while an investor is out and
// off the screen; its box keeps it clear of the HUD's top panels and bottom buttons.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine

namespace presswork {

class InvestorManager;
struct DisableInvestorEvent;
struct EnableInvestorEvent;

class InvestorCursor : public engine::Component {
 public:
  struct Links {
    engine::Button* button = nullptr;
    engine::SceneObject* parentImage = nullptr;  // the visible pointer
    engine::SceneObject* rotateObj = nullptr;    // the arrow
    engine::Image* fillImage = nullptr;          // the countdown
  };
  // Clear of the HUD in reference units: the panels at the top, the buttons at the bottom,
  // and the sides.
  static constexpr float kSideMargin = 75;
  static constexpr float kBottomMargin = 300;
  static constexpr float kTopMargin = 460;

  explicit InvestorCursor(Links links);

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void ClickCursorButtton();
  bool IsShown() const;

  // The pointer's place for an investor at this screen point: inside the clamp box of a
  // pointer of that size (screen pixels) on a screen of that size, with margins scaled by scale.
  static engine::Vector2 ClampedPosition(engine::Vector2 screenPoint, engine::Vector2 pointerSize,
                                         engine::Vector2 screenSize, float scale);

 private:
  void OnEnableInvestor(EnableInvestorEvent& e);
  void OnDisableInvestor(DisableInvestorEvent& e);
  void Show(bool shown);

  engine::Ref<engine::Button> button_;
  engine::Ref<engine::SceneObject> parentImage_;
  engine::Ref<engine::SceneObject> rotateObj_;
  engine::Ref<engine::Image> fillImage_;
  engine::Ref<InvestorManager> _investorManager;
  engine::UiEvent<>::Token clickToken_ = 0;
  bool _investorActive = false;
};

}  // namespace presswork
