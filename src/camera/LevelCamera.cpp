/*
 * Eases the main camera after its target. LateUpdate is the steady path, while Start and
 * SnapToTarget put the camera straight on the target and set started_. All three write the pose
 * through Place, and the smoothed fov is kept here between frames.
 */
#include "src/camera/LevelCamera.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "src/app/camera/CameraSystem.h"
#include "src/camera/CameraDataAsset.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {

engine::Camera* LevelCamera::VirtualCamera() {
  return Vantor::GetSystem(cameraSystem) ? cameraSystem->MainCamera() : nullptr;
}

float LevelCamera::TargetFov() const {
  // The ratio comes off an authored curve, so it is held to 0..1 here. With a MinFov of 40 and a
  // MaxFov of 60, a ratio of 0.25 gives 45.
  const float ratio = std::clamp(followTarget->ForwardMovementRatio(), 0.0f, 1.0f);
  return CameraData->MinFov + (CameraData->MaxFov - CameraData->MinFov) * ratio;
}

void LevelCamera::Place(engine::Camera& camera, engine::Vector3 position) {
  camera.GetTransform().SetPosition(position);
  camera.GetTransform().SetEulerAngles(eulerAngles);
  camera.SetFieldOfView(fov);
}

void LevelCamera::Start() {
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return;
  // The rig starts on its target, with the field of view the camera was set up with.
  fov = camera->FieldOfView();
  Place(*camera, followTarget->GetTransform().Position());
  started_ = true;
}

void LevelCamera::SnapToTarget() {
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return;
  fov = TargetFov();
  Place(*camera, followTarget->GetTransform().Position());
  started_ = true;
}

void LevelCamera::LateUpdate() {
  engine::Camera* camera = VirtualCamera();
  if (!camera || !followTarget) return;
  // Start does nothing while the camera or the target is missing, so it is tried again here until
  // both are there.
  if (!started_) {
    Start();
    return;
  }
  const float dt = engine::Time::DeltaTime();
  // The clamp stops a long frame from overshooting: a dt of 0.5 with FovSmooth 4 gives 2, cut to
  // 1, which lands exactly on the wanted value.
  fov += (TargetFov() - fov) * std::clamp(dt * CameraData->FovSmooth, 0.0f, 1.0f);
  const engine::Vector3 at = camera->GetTransform().Position();
  const engine::Vector3 to = followTarget->GetTransform().Position();
  Place(*camera, at + (to - at) * std::clamp(dt * CameraData->FollowSmooth, 0.0f, 1.0f));
}

}  // namespace presswork
