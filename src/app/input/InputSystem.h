#pragma once
// Turns the input surface's pointer and drag callbacks into events on the bus, and starts the
// game on the first touch after each level load. Input is accepted from the first level load
// on. Also installs the keyboard query behind the SDK's desktop shortcuts.

#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

class CameraSystem;
class GameStateSystem;
class InputCanvas;
struct LevelLoadedEvent;

class InputSystem : public BaseSystem<InputSystem> {
 public:
  static constexpr float kCanvasPlaneDistance = 100;

  bool IsEnabled() const { return canGetInput; }

  // The callbacks of the input surface; each does nothing before a level is loaded.
  void PointerDown(engine::PointerEventData& data);
  void PointerUp(engine::PointerEventData& data);
  void PointerClick(engine::PointerEventData& data);
  void DragStart(engine::PointerEventData& data);
  void DragExecuting(engine::PointerEventData& data);
  void DragEnd(engine::PointerEventData& data);

  // Puts the surface's canvas in camera space on the interface camera and tells it about this
  // system. Called at start for the surface found in the loaded scenes, and by a surface
  // created later.
  void AttachCanvas(InputCanvas& canvas);
  InputCanvas* GetInputCanvas() const { return _inputCanvas.Get(); }

  void Initialize() override;
  void DeInitialize() override;

 private:
  void OnLevelLoaded(LevelLoadedEvent&);
  void CheckFirstInput();
  GameStateSystem* GameStates();

  engine::Ref<InputCanvas> _inputCanvas;
  engine::Ref<GameStateSystem> _gameStateSystem;
  bool isFirstInputGiven = false;
  bool canGetInput = false;
};

}  // namespace presswork
