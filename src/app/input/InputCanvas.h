#pragma once
// The full-screen input surface: a component on a canvas with a full-screen raycast-target
// image, placed below every other interface. It takes the press, release, tap and drag of
// every pointer that reaches it and hands them to the input system.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Canvas;
}

namespace presswork {

class InputSystem;

class InputCanvas : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  engine::Canvas* GetCanvas();
  void SetInputSystem(InputSystem* system);

  void Start() override;
  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void OnPointerClick(engine::PointerEventData& data) override;
  void OnBeginDrag(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnEndDrag(engine::PointerEventData& data) override;

 private:
  InputSystem* GetInputSystem();

  engine::Canvas* canvas = nullptr;
  engine::Ref<InputSystem> inputSystem;
};

}  // namespace presswork
