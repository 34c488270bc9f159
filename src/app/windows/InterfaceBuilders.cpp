/*
 * Builds screen roots and their children in code, for templates to call while they lay themselves
 * out. Label goes through Child, so labels follow the same anchor rules as other elements.
 */
#include "src/app/windows/InterfaceBuilders.h"

#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork::ui {

namespace {
constexpr engine::Vector2 kReferenceResolution{1080, 1920};
}  // namespace

void FullScreenCanvas(engine::SceneObject& root, int sortingOrder, engine::RenderMode mode) {
  engine::RectTransform::Ensure(root);
  auto& canvas = root.AddComponent<engine::Canvas>(mode);
  canvas.SetSortingOrder(sortingOrder);
  canvas.SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution(kReferenceResolution);
  canvas.SetMatchWidthOrHeight(0.5f);
  // WindowSystem::Instantiate passes the same constant when it binds a camera-space window, so the
  // distance set here survives that binding.
  canvas.SetPlaneDistance(static_cast<float>(WindowSystem::PLANE_DISTANCE));
  root.AddComponent<engine::CanvasGroup>();
}

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vector2 anchor, engine::Vector2 size,
                           engine::Vector2 position) {
  engine::SceneObject& o = engine::SceneObject::Create(std::move(name), &parent.GetTransform());
  auto& rt = engine::RectTransform::Ensure(o);
  // Both anchors are one point, so the element does not stretch with its parent and the size below
  // is its full size.
  rt.SetAnchors(anchor, anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return o;
}

engine::Text& Label(engine::SceneObject& parent, std::string name, std::string_view text, engine::Vector2 anchor,
                    engine::Vector2 size, float fontSize, engine::TextAlignment alignment) {
  auto& label = Child(parent, std::move(name), anchor, size).AddComponent<engine::Text>(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  // ColoredButton lays a label over its button, so the label must not be a touch target itself.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace presswork::ui
