/*
 * Clicks objects in the world by tap. While the component is enabled, the event bus delivers
 * pointer down and up events, and both handlers resolve the pointer's position through
 * ClickableAt. The press stores what it hit and when; the release takes that record, clears it and
 * compares it with its own hit and the elapsed time. MainCamera supplies the camera for the ray
 * and asks CameraSystem again once the cached one is gone.
 */
#include "src/app/input/WorldUI_InputHandler.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/audio/SoundSystem.h"
#include "src/app/input/IClickable.h"
#include "src/app/input/InputEvents.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {

void WorldUI_InputHandler::OnEnable() {
  EventManager::RegisterHandler(this, &WorldUI_InputHandler::OnPointerDown);
  EventManager::RegisterHandler(this, &WorldUI_InputHandler::OnPointerUp);
}

void WorldUI_InputHandler::OnDisable() {
  EventManager::UnregisterHandler(this, &WorldUI_InputHandler::OnPointerDown);
  EventManager::UnregisterHandler(this, &WorldUI_InputHandler::OnPointerUp);
}

engine::Camera* WorldUI_InputHandler::MainCamera() {
  if (engine::Camera* camera = _mainCamera.Get()) return camera;
  if (!_cameraSystem) _cameraSystem = Vantor::GetSystem<CameraSystem>();
  if (CameraSystem* cameras = _cameraSystem.Get()) _mainCamera = cameras->MainCamera();
  return _mainCamera.Get();
}

IClickable* WorldUI_InputHandler::ClickableAt(engine::Vector2 screen, engine::Component** component) {
  *component = nullptr;
  engine::Camera* camera = MainCamera();
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, engine::Physics::kInfinity,
                                kDefaultRaycastLayers))
    return nullptr;
  // Only components on the collider's own object are looked at, and the first live IClickable
  // wins. A hit object without one ends the search, so it covers a button behind it.
  for (const auto& c : hit.collider->GetSceneObject().Components()) {
    if (c->IsDestroying()) continue;
    if (auto* clickable = dynamic_cast<IClickable*>(c.get())) {
      *component = c.get();
      return clickable;
    }
  }
  return nullptr;
}

void WorldUI_InputHandler::OnPointerDown(PointerDownEvent& e) {
  if (!e.pointerEventData) return;
  engine::Component* component = nullptr;
  IClickable* clickable = ClickableAt(e.pointerEventData->position, &component);
  if (!clickable) return;
  currentClickable = clickable;
  currentClickableComponent = component;
  lastPointerDownTime = engine::Time::GameTime();
}

void WorldUI_InputHandler::OnPointerUp(PointerUpEvent& e) {
  // The raw pointer is used only while its Ref still holds the component, so a target destroyed
  // during the press counts as no press. Both are cleared before any return, so each release ends
  // the press.
  IClickable* pressed = currentClickableComponent ? currentClickable : nullptr;
  currentClickable = nullptr;
  currentClickableComponent.Reset();
  if (!pressed || !e.pointerEventData) return;
  engine::Component* component = nullptr;
  IClickable* clickable = ClickableAt(e.pointerEventData->position, &component);
  // The limit is inclusive: with 0.5 seconds and a press at 10.0, a release at 10.5 clicks and one
  // at 10.6 does not.
  if (clickable != pressed || engine::Time::GameTime() > lastPointerDownTime + tapTimerTreshold) return;
  // The world's buttons click as the interface's do.
  if (SoundSystem* sounds = Vantor::FindSystem<SoundSystem>()) sounds->PlayUI(SoundType::ButtonClick);
  clickable->Click();
}

}  // namespace presswork
