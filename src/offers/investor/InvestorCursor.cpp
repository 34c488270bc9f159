/*
 * Steers the HUD pointer toward an investor that is off the screen. The enable event starts the
 * countdown fill and sets _investorActive; from then on Update projects the investor's position
 * each frame, hides the pointer or clamps it into a box, and turns the arrow. The disable event
 * stops both. Clamping works in screen pixels, and the result is divided by the canvas scale
 * before it is applied.
 */
#include "src/offers/investor/InvestorCursor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/camera/CameraEvents.h"
#include "src/offers/investor/InvestorController.h"
#include "src/offers/investor/InvestorEvents.h"
#include "src/offers/investor/InvestorManager.h"
#include "src/offers/investor/InvestorWorldUIButton.h"

namespace presswork {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
}

InvestorCursor::InvestorCursor(Links links)
    : button_(links.button),
      parentImage_(links.parentImage),
      rotateObj_(links.rotateObj),
      fillImage_(links.fillImage) {}

// Registered from Awake to OnDestroy, not with OnEnable, so a disabled pointer still learns that
// an investor came or left.
void InvestorCursor::Awake() {
  EventManager::RegisterHandler(this, &InvestorCursor::OnEnableInvestor);
  EventManager::RegisterHandler(this, &InvestorCursor::OnDisableInvestor);
}

void InvestorCursor::OnDestroy() {
  EventManager::UnregisterHandler(this, &InvestorCursor::OnEnableInvestor);
  EventManager::UnregisterHandler(this, &InvestorCursor::OnDisableInvestor);
}

void InvestorCursor::OnEnable() {
  if (engine::Button* button = button_.Get()) {
    const engine::Ref<InvestorCursor> self(this);
    // The token lets OnDisable remove exactly this listener. Without that, each new enable would
    // add another and one tap would run the click several times.
    clickToken_ = button->onClick.AddListener([self] {
      if (InvestorCursor* c = self.Get()) c->ClickCursorButtton();
    });
  }
  Show(false);
}

void InvestorCursor::OnDisable() {
  if (engine::Button* button = button_.Get()) button->onClick.RemoveListener(clickToken_);
  clickToken_ = 0;
}

bool InvestorCursor::IsShown() const {
  const engine::SceneObject* image = parentImage_.Get();
  return image && image->ActiveSelf();
}

// Switches the image and the button but not this component, whose Update must go on to bring the
// pointer back. It acts only on a difference, because Update calls it every frame.
void InvestorCursor::Show(bool shown) {
  if (engine::SceneObject* image = parentImage_.Get(); image && image->ActiveSelf() != shown) image->SetActive(shown);
  if (engine::Button* button = button_.Get(); button && button->Interactable() != shown) button->SetInteractable(shown);
}

void InvestorCursor::OnEnableInvestor(EnableInvestorEvent&) {
  if (!_investorManager) _investorManager = engine::FindObjectOfType<InvestorManager>();
  if (engine::Image* fill = fillImage_.Get()) {
    engine::TweenManager& tweens = engine::Engine::Get().Tweens();
    // An earlier countdown must go first, or two tweens would write the same fill amount.
    tweens.KillById(fill->Id());
    fill->SetFillAmount(1);
    // Linear ease makes the fill equal the share of time left: with 60 s, it stands at 0.75 after
    // 15 s. The id is what later kills find it by.
    tweens.To([fill] { return fill->FillAmount(); }, [fill](float f) { fill->SetFillAmount(f); }, 0.0f,
              InvestorActiveSeconds())
        .SetEase(engine::Ease::Linear)
        .SetId(fill->Id());
  }
  _investorActive = true;
  Show(true);
}

void InvestorCursor::OnDisableInvestor(DisableInvestorEvent&) {
  if (engine::Image* fill = fillImage_.Get()) engine::Engine::Get().Tweens().KillById(fill->Id());
  _investorActive = false;
  Show(false);
}

// On a 1080 x 1920 screen with scale 1 and a 100 x 100 pointer, x runs from 125 to 955 and y from
// 350 to 1410, so a point at (2000, 100) lands at (955, 350).
engine::Vector2 InvestorCursor::ClampedPosition(engine::Vector2 screenPoint, engine::Vector2 pointerSize,
                                                engine::Vector2 screenSize, float scale) {
  const float minX = pointerSize.x / 2 + kSideMargin * scale;
  // On a screen too small for the margins the upper bound would fall below the lower one, which
  // std::clamp does not allow. The max collapses the range to the lower bound instead.
  const float maxX = std::max(minX, screenSize.x - minX);
  const float minY = pointerSize.y / 2 + kBottomMargin * scale;
  const float maxY = std::max(minY, screenSize.y - pointerSize.y / 2 - kTopMargin * scale);
  return {std::clamp(screenPoint.x, minX, maxX), std::clamp(screenPoint.y, minY, maxY)};
}

void InvestorCursor::Update() {
  if (!_investorActive) return;
  const InvestorManager* manager = _investorManager.Get();
  const InvestorController* investor = manager ? manager->Investor() : nullptr;
  const engine::Camera* camera = engine::Camera::Main();
  auto* rect = GetSceneObject().GetComponent<engine::RectTransform>();
  const engine::Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  // The state stays active here, so the pointer can return on a later frame once the camera,
  // canvas and investor are found.
  if (!investor || !camera || !rect || !canvas) {
    Show(false);
    return;
  }
  const engine::Vector3 world = investor->GetTransform().Position();
  const engine::Vector3 viewport = camera->WorldToViewportPoint(world);
  engine::Vector3 screen = camera->WorldToScreenPoint(world);
  const bool inFront = viewport.z > 0;
  // The depth test is needed because a point behind the camera can also project into the 0 to 1
  // range.
  const bool onScreen = inFront && viewport.x > 0 && viewport.x < 1 && viewport.y > 0 && viewport.y < 1;
  const engine::Vector2 screenSize{static_cast<float>(engine::Screen::Width()),
                                   static_cast<float>(engine::Screen::Height())};
  // Behind the camera the projection comes out mirrored through the screen's centre.
  if (!inFront) screen = {screenSize.x - screen.x, screenSize.y - screen.y, 0};
  // The manager cannot be null at this point, since the investor was reached through it.
  if (onScreen || !manager->IsSummoned() || !manager->IsInvestorShown()) {
    Show(false);
    return;
  }
  Show(true);
  const float scale = canvas->ScaleFactor();
  // SizeDelta is in canvas units, so it is scaled to pixels to match the screen point.
  const engine::Vector2 size = rect->SizeDelta() * scale;
  const engine::Vector2 place = ClampedPosition({screen.x, screen.y}, size, screenSize, scale);
  if (engine::SceneObject* arrowObject = rotateObj_.Get()) {
    engine::Transform* arrow = &arrowObject->GetTransform();
    // Measured from the clamped place to the unclamped point. An investor straight to the right
    // gives d = (1, 0) and atan2(-1, 0), an angle of -90 degrees, which turns the up axis to the
    // right. A near-zero distance has no direction and gives 0.
    const engine::Vector2 d{screen.x - place.x, screen.y - place.y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // The arrow's up axis points along the way to the investor.
    const float angle = length < 0.00001f ? 0 : std::atan2(-d.x, d.y) * kRadiansToDegrees;
    arrow->SetLocalEulerAngles({0, 0, angle});
  }
  rect->SetAnchoredPosition({place.x / scale, place.y / scale});
}

void InvestorCursor::ClickCursorButtton() {
  CameraSetInvestorTransformEvent::Create().Send();
  PlayInvestorTapPop(GetTransform(), 1, Id());
}

}  // namespace presswork
