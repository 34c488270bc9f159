#pragma once
// The camera rig of the level: each frame it brings the main camera toward its mount over its
// target (the position eased, the rotation fixed) and sets the field of view by how far along the floor the
// target is, smoothed over time.

#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace presswork {

class CameraSystem;
class LevelCameraTarget;
struct CameraDataAsset;

class LevelCamera final : public engine::Component {
 public:
  struct Links {
    std::shared_ptr<const CameraDataAsset> cameraData;
    LevelCameraTarget* followTarget = nullptr;
    engine::Vector3 eulerAngles;  // the camera's fixed rotation
  };

  explicit LevelCamera(Links links)
      : CameraData(std::move(links.cameraData)), followTarget(links.followTarget), eulerAngles(links.eulerAngles) {}

  // Puts the camera on its target with the field of view the target's place asks for, as if
  // it had long settled there.
  void SnapToTarget();

  float Fov() const { return fov; }
  // The field of view the target's place asks for.
  float TargetFov() const;
  // Where the camera will see the world point once it has settled on a target standing at
  // place (viewport coordinates, the depth in front of the camera in z); null without a camera.
  std::optional<engine::Vector3> ViewportPointFrom(engine::Vector3 place, engine::Vector3 worldPoint);

  // Whether the camera has come to rest: its target's glide is over and the camera has caught up
  // with the target. True without a camera to move.
  bool IsSettled();

  void Start() override;
  // After the target's tweens (which run after Update), so the camera sees this frame's target.
  void LateUpdate() override;

 private:
  engine::Camera* VirtualCamera();
  const CameraDataAsset& Data() const;
  // Where the camera sits while its target stands at the place.
  engine::Vector3 MountedAt(engine::Vector3 targetPlace) const;
  float FovForRatio(float forwardRatio) const;
  void Place(engine::Camera& camera, engine::Vector3 position);

  std::shared_ptr<const CameraDataAsset> CameraData;
  LevelCameraTarget* followTarget;
  engine::Ref<CameraSystem> cameraSystem;
  engine::Vector3 eulerAngles;
  float fov = 0;
  bool started_ = false;  // the camera was found and took its starting pose
};

}  // namespace presswork
