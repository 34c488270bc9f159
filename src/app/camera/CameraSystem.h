#pragma once
// The game's two cameras, found by tag: the interface camera ("UICamera") that draws the
// camera-space canvases, and the main camera ("MAINCamera") that sees the factory. Each is
// looked up on first use and again once the cached one is gone, so a level that brings its own
// tagged camera is picked up.

#include <string_view>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class CameraSystem : public BaseSystem<CameraSystem> {
 public:
  static constexpr std::string_view kUICameraTag = "UICamera";
  static constexpr std::string_view kMainCameraTag = "MAINCamera";

  engine::Camera* UICamera();
  engine::Camera* MainCamera();

  // Shakes the camera's position (the main camera when none is given) and puts it back exactly
  // where it stood when the shake ends. A shake in progress is completed first.
  engine::Tween Shake(engine::Camera* camera, float duration, float strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

  // The interface camera's world point at the screen point where the main camera sees
  // position; the depth in front of the camera carries over. Without both cameras the point
  // comes back unchanged.
  engine::Vector3 FromMainWorldPointToUIWorldPoint(engine::Vector3 position);

  void Initialize() override;

 private:
  static engine::Camera* Cached(engine::Ref<engine::Camera>& cache, std::string_view tag);

  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Camera> mainCamera;
};

}  // namespace presswork
