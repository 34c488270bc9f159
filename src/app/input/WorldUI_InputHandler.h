#pragma once
// Turns a short press and release on the same world object into a click. Both ends of the
// press cast a ray from the main camera through the pointer; the object's IClickable is
// clicked when the release hits the object the press hit, within tapTimerTreshold seconds of
// game time. Sliding off, landing on another object or holding longer clicks nothing.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/physics/Physics.h"

namespace engine {
class Camera;
}

namespace presswork {

class CameraSystem;
class IClickable;
struct PointerDownEvent;
struct PointerUpEvent;

class WorldUI_InputHandler : public engine::Component {
 public:
  // Every layer but the one reserved for objects that rays ignore and the one of things that
  // ride past in the world (the factory's sheets): a finger's tap goes through a sheet on its
  // band to the button behind it.
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kPassThroughLayer = 7;
  static constexpr uint32_t kDefaultRaycastLayers =
      ~(engine::Physics::LayerBit(kIgnoreRaycastLayer) | engine::Physics::LayerBit(kPassThroughLayer));

  WorldUI_InputHandler() = default;
  explicit WorldUI_InputHandler(float tapThreshold) : tapTimerTreshold(tapThreshold) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPointerDown(PointerDownEvent& e);
  void OnPointerUp(PointerUpEvent& e);
  // The clickable under the screen point (and its component, to tell it apart safely), or null.
  IClickable* ClickableAt(engine::Vector2 screen, engine::Component** component);
  engine::Camera* MainCamera();

  engine::Ref<CameraSystem> _cameraSystem;
  engine::Ref<engine::Camera> _mainCamera;
  IClickable* currentClickable = nullptr;
  engine::Ref<engine::Component> currentClickableComponent;  // guards currentClickable
  float tapTimerTreshold = 0.5f;                             // authored
  double lastPointerDownTime = 0;
};

}  // namespace presswork
