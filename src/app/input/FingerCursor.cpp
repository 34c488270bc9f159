/*
 * Draws a finger that follows the pointer. Each frame the controller turns the mouse position into
 * a viewport fraction, scales it by the parent's size and passes it to the cursor, then forwards
 * button presses and releases. The cursor answers those by tweening its image's scale, and does
 * nothing when it has no image.
 */
#include "src/app/input/FingerCursor.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/app/camera/CameraSystem.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {

engine::RectTransform* FingerCursor::Rect() {
  if (!rect) rect = &engine::RectTransform::Ensure(GetSceneObject());
  return rect;
}

engine::Image* FingerCursor::CursorImage() {
  if (!image) image = GetSceneObject().GetComponentInChildren<engine::Image>(true);
  return image;
}

void FingerCursor::Start() {
  // Press and Release both work from this scale, so it is read before any tween has changed it.
  if (engine::Image* img = CursorImage()) defaultScale = img->GetTransform().LocalScale();
}

void FingerCursor::SetActive(bool flag) {
  if (engine::Image* img = CursorImage()) img->SetEnabled(flag);
}

void FingerCursor::SetAnchoredPosition(engine::Vector2 position) { Rect()->SetAnchoredPosition(position); }

void FingerCursor::Press() {
  engine::Image* img = CursorImage();
  if (!img) return;
  engine::Transform& t = img->GetTransform();
  auto& tweens = engine::Engine::Get().Tweens();
  tweens.KillByTarget(t);
  // Snapping to full size first makes a quick second press shrink over the whole range, not from
  // wherever the last tween stopped.
  t.SetLocalScale(defaultScale);
  tweens.Scale(t, defaultScale * kPressedScaleFactor, kScaleTime);
}

void FingerCursor::Release() {
  engine::Image* img = CursorImage();
  if (!img) return;
  engine::Transform& t = img->GetTransform();
  auto& tweens = engine::Engine::Get().Tweens();
  tweens.KillByTarget(t);
  // Starts from the current scale, so letting go halfway through a press grows back without a
  // jump.
  tweens.Scale(t, defaultScale, kScaleTime);
}

void FingerCursorController::Start() {
  auto* finger = dynamic_cast<FingerCursor*>(cursor.Get());
  if (!finger) return;
  engine::Transform* parent = finger->GetTransform().Parent();
  if (!parent) return;
  // Read once, so a later resize of the parent is not followed.
  if (auto* parentRect = parent->GetSceneObject().GetComponent<engine::RectTransform>()) size = parentRect->Size();
}

void FingerCursorController::Update() {
  BaseCursor* c = cursor.Get();
  if (!c) return;
  // Looked up again each frame until found, so the controller may start before the camera system
  // exists.
  if (!_cameraSystem) _cameraSystem = Vantor::GetSystem<CameraSystem>();
  const engine::Vector2 mouse = engine::Input::MousePosition();
  engine::Vector2 viewport;
  CameraSystem* cameras = _cameraSystem.Get();
  if (engine::Camera* ui = cameras ? cameras->UICamera() : nullptr) {
    const engine::Vector3 v = ui->ScreenToViewportPoint({mouse.x, mouse.y, 0});
    viewport = {v.x, v.y};
  } else if (engine::Screen::Width() > 0 && engine::Screen::Height() > 0) {
    viewport = {mouse.x / static_cast<float>(engine::Screen::Width()), mouse.y / static_cast<float>(engine::Screen::Height())};
  }
  // A pointer at x 540 on a 1080 wide screen gives 0.5; with a parent 800 wide the cursor goes to
  // 400.
  c->SetAnchoredPosition({viewport.x * size.x, viewport.y * size.y});
  // When both happen in one frame, the press is handled first and the cursor ends up released.
  if (engine::Input::GetMouseButtonDown(0)) c->Press();
  if (engine::Input::GetMouseButtonUp(0)) c->Release();
}

}  // namespace presswork
