#pragma once
// The building blocks every interface template lays its elements out with, on the 1080 x 1920
// reference layout: a full-screen canvas, a window on one, a child at an anchor point of its
// parent, and a text label.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace presswork::ui {

// A full-screen canvas scaled from the phone layout, with a canvas group for fades and touches.
void FullScreenCanvas(engine::SceneObject& root, int sortingOrder,
                      engine::RenderMode mode = engine::RenderMode::ScreenSpaceCamera);

// A window of class W on a full-screen canvas drawn at sortingOrder, its content laid out by
// content (which may be null).
template <class W>
engine::Template WindowOf(std::string name, int sortingOrder, void (*content)(engine::SceneObject&, W&)) {
  return {std::move(name), [sortingOrder, content](engine::SceneObject& root) {
            FullScreenCanvas(root, sortingOrder);
            W& window = root.AddComponent<W>();
            window.SetCameraRenderMode(engine::RenderMode::ScreenSpaceCamera);
            if (content) content(root, window);
          }};
}

// A child element of this size at an anchor point of its parent, moved by position from it.
engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vector2 anchor, engine::Vector2 size,
                           engine::Vector2 position = {0, 0});

// A label that touches pass through, on a child placed as above.
engine::Text& Label(engine::SceneObject& parent, std::string name, std::string_view text, engine::Vector2 anchor,
                    engine::Vector2 size, float fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::Center);

}  // namespace presswork::ui
