/*
 * Assembles pop-up frames and labelled buttons from the Child and Label builders. No tap handlers
 * are attached here; that is left to the code that uses the parts.
 */
#include "src/app/windows/PopUpParts.h"

#include <utility>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "src/app/windows/InterfaceBuilders.h"

namespace presswork::ui {

engine::SceneObject& PopUpFrame(engine::SceneObject& root, engine::Vector2 contentsSize) {
  engine::RectTransform::Ensure(root).Stretch();
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::Image>().SetColor(kDimColor);
  root.AddComponent<engine::Button>();
  // Made before anything else is added under root, which keeps it the first child.
  engine::SceneObject& contents = Child(root, "Contents", {0.5f, 0.5f}, contentsSize);
  // Authored for a phone held upright; a landscape screen shows it whole, smaller.
  contents.AddComponent<engine::ScaleToFit>();
  contents.AddComponent<engine::Image>().SetColor(kPanelColor);
  // A second button over the background's: a tap on the bare panel ends here and does not close
  // the pop-up.
  contents.AddComponent<engine::Button>().SetTransition(engine::Transition::None);
  return contents;
}

engine::Button& ColoredButton(engine::SceneObject& parent, std::string name, std::string_view text,
                              engine::Vector2 anchor, engine::Vector2 size, engine::Color color, float fontSize) {
  engine::SceneObject& o = Child(parent, std::move(name), anchor, size);
  o.AddComponent<engine::Image>().SetColor(color);
  auto& button = o.AddComponent<engine::Button>();
  // Taking 20 off each dimension leaves 10 units on every side: a 300 x 100 button gets a 280 x 80
  // label.
  Label(o, "Text", text, {0.5f, 0.5f}, {size.x - 20, size.y - 20}, fontSize);
  return button;
}

}  // namespace presswork::ui
