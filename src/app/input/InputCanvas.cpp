#include "src/app/input/InputCanvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "src/app/input/InputSystem.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {

engine::Canvas* InputCanvas::GetCanvas() {
  if (!canvas) canvas = GetSceneObject().GetComponent<engine::Canvas>();
  return canvas;
}

void InputCanvas::SetInputSystem(InputSystem* system) { inputSystem = system; }

void InputCanvas::Start() {
  // A surface loaded after the input system started joins it here (at Start, once every camera
  // of the scene is enabled); before that, the system finds the surface when it starts.
  if (InputSystem* system = Vantor::FindSystem<InputSystem>()) system->AttachCanvas(*this);
}

InputSystem* InputCanvas::GetInputSystem() { return Vantor::GetSystem(inputSystem); }

void InputCanvas::OnPointerDown(engine::PointerEventData& data) {
  if (InputSystem* s = GetInputSystem()) s->PointerDown(data);
}
void InputCanvas::OnPointerUp(engine::PointerEventData& data) {
  if (InputSystem* s = GetInputSystem()) s->PointerUp(data);
}
void InputCanvas::OnPointerClick(engine::PointerEventData& data) {
  if (InputSystem* s = GetInputSystem()) s->PointerClick(data);
}
void InputCanvas::OnBeginDrag(engine::PointerEventData& data) {
  if (InputSystem* s = GetInputSystem()) s->DragStart(data);
}
void InputCanvas::OnDrag(engine::PointerEventData& data) {
  if (InputSystem* s = GetInputSystem()) s->DragExecuting(data);
}
void InputCanvas::OnEndDrag(engine::PointerEventData& data) {
  if (InputSystem* s = GetInputSystem()) s->DragEnd(data);
}

}  // namespace presswork
