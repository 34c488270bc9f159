/*
 * Finds the game's two cameras by tag and builds a shake and a point conversion on top of them.
 * Both lookups go through one cached path and can answer null, in which case the shake returns an
 * empty tween and the conversion returns its input.
 */
#include "src/app/camera/CameraSystem.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace presswork {

void CameraSystem::Initialize() {
  // The engine's own main-camera lookups (world-space canvases, Camera::Main) follow the game's tag.
  engine::Camera::SetMainTag(std::string(kMainCameraTag));
}

// Searches by tag only when the cached reference is empty. A failed search leaves it empty, so the
// next call tries again.
engine::Camera* CameraSystem::Cached(engine::Ref<engine::Camera>& cache, std::string_view tag) {
  if (engine::Camera* camera = cache.Get()) return camera;
  cache = engine::Camera::FindWithTag(tag);
  return cache.Get();
}

engine::Camera* CameraSystem::UICamera() { return Cached(uiCamera, kUICameraTag); }
engine::Camera* CameraSystem::MainCamera() { return Cached(mainCamera, kMainCameraTag); }

engine::Tween CameraSystem::Shake(engine::Camera* camera, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
  if (!camera) camera = MainCamera();
  if (!camera) return {};
  engine::Transform& t = camera->GetTransform();
  auto& tweens = engine::Engine::Get().Tweens();
  // Completing the previous shake first puts the camera back on its rest pose, so the pose
  // remembered below is never a jittered one.
  tweens.KillByTarget(t, true);
  const engine::Vector3 position = t.Position();
  const engine::Quaternion rotation = t.Rotation();
  engine::ShakeOptions options;
  options.vibrato = vibrato;
  options.randomness = randomness;
  options.fadeOut = fadeOut;
  // The callback runs after this function has returned, so it holds the transform by pointer and
  // the rest pose by value.
  engine::Transform* moved = &t;
  return tweens.ShakePosition(t, duration, {strength, strength, strength}, options)
      .OnComplete([moved, position, rotation] {
        moved->SetPosition(position);
        moved->SetRotation(rotation);
      });
}

engine::Vector3 CameraSystem::FromMainWorldPointToUIWorldPoint(engine::Vector3 position) {
  engine::Camera* main = MainCamera();
  engine::Camera* ui = UICamera();
  if (!main || !ui) return position;
  // The screen point is the common ground: the main camera projects into it and the interface
  // camera projects back out.
  return ui->ScreenToWorldPoint(main->WorldToScreenPoint(position));
}

}  // namespace presswork
