#pragma once
// Builders of the authored input objects and cameras.

namespace engine {
class Scene;
}

namespace presswork {

// The input surface and the finger cursor:
//   "InputCanvas"          canvas at the bottom of the interface, full-screen invisible
//                          raycast-target image, InputCanvas, WorldUI_InputHandler
//   "FingerCursorCanvas"   overlay canvas on top of everything, FingerCursorController
//     "FingerCursor"       FingerCursor, bottom-left anchored, hidden until shown
//       "Finger"           the finger image (takes no pointer)
void BuildInputScene(engine::Scene& scene);

// "MainCamera" tagged "MAINCamera": a perspective camera over the factory floor, looking down
// at an angle; "UICamera" tagged "UICamera": an orthographic camera drawn on top that sees the
// interface layer only.
void AddCameras(engine::Scene& scene);

// The layer the interface camera draws and the main camera leaves out.
inline constexpr int kUILayer = 5;

}  // namespace presswork
