/*
 * Builds interface elements in code: a child gets its rectangle from one anchor point, a size and
 * an offset, and a label is such a child with text added.
 */
#include "src/app/windows/InterfaceBuilders.h"

#include <utility>

#include "engine/ui/RectTransform.h"

namespace presswork::ui {

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, engine::Vector2 anchor, engine::Vector2 size,
                           engine::Vector2 position) {
  engine::SceneObject& o = engine::SceneObject::Create(std::move(name), &parent.GetTransform());
  auto& rt = engine::RectTransform::Ensure(o);
  // Both anchors are the same point, so the size below is the element's own size and does not
  // stretch with the parent.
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
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace presswork::ui
