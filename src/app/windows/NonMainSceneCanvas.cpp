/*
 * On awake, binds the canvas found on its own object to the interface camera at the window
 * system's plane distance, or does nothing without one.
 */
#include "src/app/windows/NonMainSceneCanvas.h"

#include "src/app/windows/InterfaceCamera.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

engine::Canvas* NonMainSceneCanvas::GetCanvas() {
  if (!_canvas) _canvas = GetComponent<engine::Canvas>();
  return _canvas.Get();
}

void NonMainSceneCanvas::Awake() {
  if (engine::Canvas* canvas = GetCanvas()) BindToInterfaceCamera(*canvas, static_cast<float>(WindowSystem::PLANE_DISTANCE));
}

}  // namespace presswork
