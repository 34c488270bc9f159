/*
 * Turns the input surface's callbacks into game events. AttachCanvas links the surface to this
 * system and to the interface camera; from then on each callback is sent on as an event while
 * canGetInput is set. The first press after a level load also starts the game. Handlers registered
 * in Initialize are removed in DeInitialize.
 */
#include "src/app/input/InputSystem.h"

#include "engine/core/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputCanvas.h"
#include "src/app/input/InputEvents.h"
#include "src/sdk/LevelEvents.h"
#include "src/app/states/GameStateSystem.h"
#include "src/framework/events/EventManager.h"
#include "src/sdk/KeyboardState.h"

namespace presswork {

void InputSystem::Initialize() {
  if (InputCanvas* canvas = engine::FindObjectOfType<InputCanvas>()) AttachCanvas(*canvas);
  EventManager::RegisterHandler(this, &InputSystem::OnLevelLoaded);
  // Of the debug keys only F5 is answered; the others read as not pressed.
  KeyboardState::Install([](DebugKey key) { return key == DebugKey::F5 && engine::Input::GetKeyDown(engine::Key::F5); });
}

void InputSystem::DeInitialize() {
  EventManager::UnregisterHandler(this, &InputSystem::OnLevelLoaded);
  KeyboardState::Install({});
}

void InputSystem::AttachCanvas(InputCanvas& inputCanvas) {
  _inputCanvas = &inputCanvas;
  // Linked before the canvas test, so a surface without a Canvas component still knows its system.
  inputCanvas.SetInputSystem(this);
  engine::Canvas* canvas = inputCanvas.GetCanvas();
  if (!canvas) return;
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  if (CameraSystem* cameras = Vantor::GetSystem<CameraSystem>()) canvas->SetWorldCamera(cameras->UICamera());
  canvas->SetPlaneDistance(kCanvasPlaneDistance);
}

// Arms the first-input step again, so the next press starts the newly loaded level.
void InputSystem::OnLevelLoaded(LevelLoadedEvent&) {
  isFirstInputGiven = false;
  canGetInput = true;
}

GameStateSystem* InputSystem::GameStates() { return Vantor::GetSystem(_gameStateSystem); }

void InputSystem::CheckFirstInput() {
  if (isFirstInputGiven) return;
  // Remembered first, so a handler that presses again does not start a second game.
  isFirstInputGiven = true;
  FirstInputEvent::Create().Send();
  if (GameStateSystem* states = GameStates()) states->StartGame();
}

void InputSystem::PointerDown(engine::PointerEventData& data) {
  if (!canGetInput) return;
  // Runs before the press is sent, so listeners see FirstInputEvent, then the effects of
  // StartGame, then PointerDownEvent. Only a press does this; the other callbacks never start the
  // game.
  CheckFirstInput();
  PointerDownEvent::Create(&data).Send();
}
void InputSystem::PointerUp(engine::PointerEventData& data) {
  if (canGetInput) PointerUpEvent::Create(&data).Send();
}
void InputSystem::PointerClick(engine::PointerEventData& data) {
  if (canGetInput) PointerTapEvent::Create(&data).Send();
}
void InputSystem::DragStart(engine::PointerEventData& data) {
  if (canGetInput) PanBeganEvent::Create(&data).Send();
}
void InputSystem::DragExecuting(engine::PointerEventData& data) {
  if (canGetInput) PanExecutingEvent::Create(&data).Send();
}
void InputSystem::DragEnd(engine::PointerEventData& data) {
  if (canGetInput) PanEndedEvent::Create(&data).Send();
}

}  // namespace presswork
