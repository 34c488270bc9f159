#include "src/camera/CameraFraming.h"

#include "engine/core/Find.h"
#include "src/camera/LevelCamera.h"
#include "src/camera/LevelCameraTarget.h"

namespace presswork {

bool InTappableViewport(engine::Vector3 p) {
  return p.z > 0 && p.x >= 0 && p.x < 1 && p.y >= kHudBottomShare && p.y < 1 - kHudTopShare;
}

std::optional<engine::Vector3> CameraPlaceShowing(engine::Vector3 worldPoint, std::optional<engine::Vector3> preferred) {
  LevelCameraTarget* target = engine::FindObjectOfType<LevelCameraTarget>();
  LevelCamera* rig = engine::FindObjectOfType<LevelCamera>();
  if (!target || !rig) return preferred;
  // A glide ends inside the area, so that is where the view is judged from.
  const engine::Vector3 place = preferred ? target->ClampPositionToCamArea(*preferred) : target->GetTransform().Position();
  const std::optional<engine::Vector3> seen = rig->ViewportPointFrom(place, worldPoint);
  if (!seen) return preferred;
  if (InTappableViewport(*seen)) return preferred;
  return target->FramingPositionFor(worldPoint);
}

}  // namespace presswork
