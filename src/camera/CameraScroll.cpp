#include "src/camera/CameraScroll.h"

#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "src/app/camera/CameraSystem.h"
#include "src/camera/CameraFraming.h"
#include "src/camera/LevelCamera.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/camera/CameraControlEvents.h"

namespace presswork {

bool IsInTappableView(const engine::Camera& camera, engine::Vector3 worldPoint) {
  return InTappableViewport(camera.WorldToViewportPoint(worldPoint));
}

bool ScrollIntoView(engine::Vector3 worldPoint) {
  engine::Camera* camera = engine::Camera::FindWithTag(CameraSystem::kMainCameraTag);
  if (!camera || IsInTappableView(*camera, worldPoint)) return false;
  LevelCameraTarget* target = engine::FindObjectOfType<LevelCameraTarget>();
  LevelCamera* rig = engine::FindObjectOfType<LevelCamera>();
  if (!target || !rig) return false;
  SetCameraPositionEvent::Create(target->FramingPositionFor(worldPoint), true).Send();
  // Comes after the event because the camera lands on wherever the target stands; snapping first
  // would keep the old view.
  rig->SnapToTarget();
  return true;
}

}  // namespace presswork
