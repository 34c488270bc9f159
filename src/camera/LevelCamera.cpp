#include "src/camera/LevelCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenManager.h"
#include "src/app/camera/CameraSystem.h"
#include "src/camera/CameraDataAsset.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {

engine::Camera* LevelCamera::VirtualCamera() {
  return Vantor::GetSystem(cameraSystem) ? cameraSystem->MainCamera() : nullptr;
}

const CameraDataAsset& LevelCamera::Data() const { return CameraData->ForScreen(); }

engine::Vector3 LevelCamera::MountedAt(engine::Vector3 targetPlace) const { return targetPlace + Data().MountOffset; }

float LevelCamera::FovForRatio(float forwardRatio) const {
  const CameraDataAsset& d = Data();
  return d.MinFov + (d.MaxFov - d.MinFov) * std::clamp(forwardRatio, 0.0f, 1.0f);
}

float LevelCamera::TargetFov() const { return FovForRatio(followTarget->ForwardMovementRatio()); }

std::optional<engine::Vector3> LevelCamera::ViewportPointFrom(engine::Vector3 place, engine::Vector3 worldPoint) {
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return std::nullopt;
  return camera->WorldToViewportPointFrom(MountedAt(place), engine::Quaternion::Euler(eulerAngles),
                                          FovForRatio(followTarget->ForwardRatioAt(place.x)), worldPoint);
}

void LevelCamera::Place(engine::Camera& camera, engine::Vector3 position) {
  camera.GetTransform().SetPosition(position);
  camera.GetTransform().SetEulerAngles(eulerAngles);
  camera.SetFieldOfView(fov);
}

bool LevelCamera::IsSettled() {
  // Within this distance of its target the camera's remaining ease is not seen.
  constexpr float kRestDistance = 0.05f;
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return true;
  const engine::Transform& target = followTarget->GetTransform();
  if (engine::Engine::Get().Tweens().CountByTarget(target) > 0) return false;
  return (camera->GetTransform().Position() - MountedAt(target.Position())).Length() < kRestDistance;
}

void LevelCamera::Start() {
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return;
  // The rig starts on its target, with the field of view the camera was set up with.
  fov = camera->FieldOfView();
  Place(*camera, MountedAt(followTarget->GetTransform().Position()));
  started_ = true;
}

void LevelCamera::SnapToTarget() {
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return;
  fov = TargetFov();
  Place(*camera, MountedAt(followTarget->GetTransform().Position()));
  started_ = true;
}

void LevelCamera::LateUpdate() {
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return;
  if (!started_) {
    Start();
    return;
  }
  const float dt = engine::Time::DeltaTime();
  const CameraDataAsset& d = Data();
  fov += (TargetFov() - fov) * std::clamp(dt * d.FovSmooth, 0.0f, 1.0f);
  const engine::Vector3 at = camera->GetTransform().Position();
  const engine::Vector3 to = MountedAt(followTarget->GetTransform().Position());
  Place(*camera, at + (to - at) * std::clamp(dt * d.FollowSmooth, 0.0f, 1.0f));
}

}  // namespace presswork
