#include "src/camera/LevelCameraTarget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputEvents.h"
#include "src/camera/CameraDataAsset.h"
#include "src/framework/Extentions.h"
#include "src/framework/systems/Vantor.h"
#include "src/camera/CameraControlEvents.h"

namespace presswork {

using engine::Vector3;

LevelCameraTarget::LevelCameraTarget(Links links)
    : CameraData(std::move(links.cameraData)),
      camAreaParent(links.camAreaParent),
      snapPoints(std::move(links.snapPoints)),
      heightPath(std::move(links.heightPath)),
      framingOffsetX(links.framingOffsetX),
      framingHeight(links.framingHeight),
      framingRunPerHeight(links.framingRunPerHeight) {}

const CameraDataAsset& LevelCameraTarget::Data() const { return CameraData->ForScreen(); }

const CameraHeightPath& LevelCameraTarget::Path() const {
  const CameraHeightPath& tuned = Data().HeightPath;
  return tuned.IsEmpty() ? heightPath : tuned;
}

void LevelCameraTarget::Awake() {
  isSnapped = false;
  allowMovement = true;
  camAreaBounds = CameraAreaBounds(GetTransform().Position(), Vector3::Zero());
  // Without an area parent the bounds keep the value built just above from the target's own
  // position.
  if (camAreaParent)
    camAreaBounds = TransformExtentions::GetMaxBounds<CameraAreaCorner, engine::ParticleSystem>(*camAreaParent, true);
  CheckForPossibleSnap();
}

void LevelCameraTarget::OnEnable() {
  EventManager::RegisterHandler(this, &LevelCameraTarget::OnPan);
  EventManager::RegisterHandler(this, &LevelCameraTarget::OnPointerUp);
  EventManager::RegisterHandler(this, &LevelCameraTarget::OnSetCameraPosition);
  EventManager::RegisterHandler(this, &LevelCameraTarget::OnToggleCameraInput);
}

void LevelCameraTarget::OnDisable() {
  EventManager::UnregisterHandler(this, &LevelCameraTarget::OnPan);
  EventManager::UnregisterHandler(this, &LevelCameraTarget::OnPointerUp);
  EventManager::UnregisterHandler(this, &LevelCameraTarget::OnSetCameraPosition);
  EventManager::UnregisterHandler(this, &LevelCameraTarget::OnToggleCameraInput);
}

float LevelCameraTarget::ForwardRatioAt(float x) const {
  const CameraDataAsset& d = Data();
  const float span = d.MaxForwardPos - d.MinForwardPos;
  const float r = span == 0 ? 0.0f : std::clamp((x - d.MinForwardPos) / span, 0.0f, 1.0f);
  return d.FovChangeCurve.Evaluate(r);
}

void LevelCameraTarget::UpdateForwardRatio() { forwardMovementRatio = ForwardRatioAt(GetTransform().Position().x); }

void LevelCameraTarget::Move(Vector3 moveAmount) {
  if (!allowMovement) return;
  UpdateForwardRatio();
  const CameraDataAsset& d = Data();
  const float panSpeed = d.MinPanSpeed + std::clamp(forwardMovementRatio, 0.0f, 1.0f) * (d.MaxPanSpeed - d.MinPanSpeed);
  const float snapFactor = isSnapped ? d.PanSpeedPenaltyWhenSnapped : 1.0f;
  const Vector3 at = GetTransform().Position();
  Vector3 next{at.x + moveAmount.x * panSpeed * snapFactor, at.y, at.z + moveAmount.z * panSpeed};
  next.y = HeightAt(next);
  GetTransform().SetPosition(ClampPositionToCamArea(next));
}

// Leaves y alone. Each minimum must not be above its maximum, as std::clamp requires.
Vector3 LevelCameraTarget::ClampPositionToCamArea(Vector3 position) const {
  return {std::clamp(position.x, camAreaBounds.min.x, camAreaBounds.max.x), position.y,
          std::clamp(position.z, camAreaBounds.min.z, camAreaBounds.max.z)};
}

void LevelCameraTarget::SetPosition(Vector3 position, bool instant) {
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  tweens.KillByTarget(GetTransform());
  if (instant) {
    GetTransform().SetPosition(position);
    UpdateForwardRatio();
    return;
  }
  tweens.Move(GetTransform(), ClampPositionToCamArea(position), Data().SetPositionTime)
      .SetEase(engine::Ease::InOutSine)
      .OnUpdate([this] { UpdateForwardRatio(); });
}

// Compares x only. With no snap points it returns null and leaves distance unwritten, so check the
// pointer before using distance. On a tie the earlier point in the list wins.
const engine::Transform* LevelCameraTarget::NearestSnapPoint(float x, float& distance) const {
  const engine::Transform* nearest = nullptr;
  for (const engine::Transform* point : snapPoints) {
    const float d = std::abs(point->Position().x - x);
    if (!nearest || d < distance) {
      nearest = point;
      distance = d;
    }
  }
  return nearest;
}

void LevelCameraTarget::CheckForPossibleSnap() {
  if (!Data().EnableSnapping) return;
  float distance = 0;
  const engine::Transform* nearest = NearestSnapPoint(GetTransform().Position().x, distance);
  if (!nearest) return;
  if (isSnapped) {
    if (distance >= Data().SnapBreakDistance) BreakSnap();
  } else if (distance <= Data().SnapDetectionDistance) {
    SnapToPoint(*nearest);
  }
}

void LevelCameraTarget::SnapToPoint(const engine::Transform& point) {
  isSnapped = true;
  Vector3 at = GetTransform().Position();
  at.x = point.Position().x;
  // The height is looked up after x has changed, because it depends on the whole position.
  at.y = HeightAt(at);
  GetTransform().SetPosition(at);
}

float LevelCameraTarget::FramingX(float floorX) const {
  const float offset = floorX + framingOffsetX;
  const CameraHeightPath& path = Path();
  if (path.IsEmpty() || framingRunPerHeight == 0) return offset;
  // The place whose view centres on the floor point, on the height path: how far off the target
  // must stand grows with its height, and the floor point seen grows with the target's x, so
  // the place is found by halving the area's x range.
  const auto seen = [&](float x) { return x - framingRunPerHeight * (path.HeightAbove(x) - framingHeight); };
  float lo = camAreaBounds.min.x, hi = camAreaBounds.max.x;
  if (seen(lo) >= offset) return lo;
  if (seen(hi) <= offset) return hi;
  for (int i = 0; i < 32; ++i) {
    const float mid = (lo + hi) * 0.5f;
    (seen(mid) < offset ? lo : hi) = mid;
  }
  return (lo + hi) * 0.5f;
}

Vector3 LevelCameraTarget::FramingPositionFor(Vector3 worldPoint) const {
  // Along the lanes the camera's mount may sit off its target: the view centres on the point.
  Vector3 at{FramingX(worldPoint.x), GetTransform().Position().y, worldPoint.z - Data().MountOffset.z};
  if (Data().EnableSnapping) {
    float distance = 0;
    if (const engine::Transform* snap = NearestSnapPoint(at.x, distance);
        snap && distance <= Data().SnapDetectionDistance)
      at.x = snap->Position().x;
  }
  at = ClampPositionToCamArea(at);
  // Where a drag there would leave the target: a glide from far away along a steep part of the
  // path would find the path's nearest point at the wrong place.
  at.y = Path().IsEmpty() ? at.y : Path().HeightAbove(at.x);
  return at;
}

void LevelCameraTarget::OnPan(PanExecutingEvent& e) {
  if (!e.pointerEventData) return;
  engine::Camera* camera = Vantor::GetSystem(cameraSystem) ? cameraSystem->MainCamera() : nullptr;
  if (!camera) return;
  const engine::Vector2 delta = e.pointerEventData->delta;
  const engine::Transform& view = camera->GetTransform();
  // A point at the screen's corner whose depth is the sideways drag: in the camera's own axes it
  // carries the drag into depth (the floor's long axis) and a little sideways.
  Move(view.InverseTransformPoint(camera->ScreenToWorldPoint({0, 0, -delta.x})));
  Vector3 forward = view.Forward();
  // Flattening and normalizing make the vertical drag count the same however steeply the camera
  // looks down. A view straight down leaves almost no length, and the zero vector then avoids a
  // division by nearly zero.
  forward.y = 0;
  forward = forward.Length() < 0.00001f ? Vector3::Zero() : forward.Normalized();
  Move(forward * -delta.y);
  // A free target is not tested during the drag, otherwise it would be caught while the finger is
  // still pulling it past a point.
  if (isSnapped) CheckForPossibleSnap();
}

void LevelCameraTarget::OnPointerUp(PointerUpEvent&) {
  // Clearing the flag first sends the check down its catching branch, so a target that slid a
  // little off its snap point is pulled back onto it.
  isSnapped = false;
  CheckForPossibleSnap();
}

void LevelCameraTarget::OnSetCameraPosition(SetCameraPositionEvent& e) { SetPosition(e.Position, e.Instant); }

void LevelCameraTarget::OnToggleCameraInput(ToggleCameraInputEvent& e) { allowMovement = e.IsEnabled; }

}  // namespace presswork
