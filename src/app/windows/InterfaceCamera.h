#pragma once
// The camera that draws camera-space interface canvases.

#include <string_view>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace presswork {

inline constexpr std::string_view kInterfaceCameraTag = "UICamera";

// The first enabled camera tagged "UICamera", or null.
inline engine::Camera* InterfaceCamera() { return engine::Camera::FindWithTag(kInterfaceCameraTag); }

// Puts the canvas in camera space, drawn by the interface camera at the given plane distance.
inline void BindToInterfaceCamera(engine::Canvas& canvas, float planeDistance) {
  canvas.SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  canvas.SetWorldCamera(InterfaceCamera());
  canvas.SetPlaneDistance(planeDistance);
}

}  // namespace presswork
