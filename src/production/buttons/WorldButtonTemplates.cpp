#include "src/production/buttons/WorldButtonTemplates.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace presswork {
namespace {

using engine::SceneObject;

// The root: a world-space canvas of the layout's size, scaled into the world, with the
// collider that world taps hit.
SceneObject& MakeCanvasRoot(engine::Transform* parent, const std::string& name, const WorldButtonLayout& layout) {
  SceneObject& root = SceneObject::Create(name, parent);
  engine::RectTransform& rt = engine::RectTransform::Ensure(root);
  rt.SetSizeDelta(layout.size);
  root.AddComponent<engine::Canvas>(engine::RenderMode::WorldSpace);
  // With the default layout, 240 by 100 canvas units at 0.01 become 2.4 by 1 world units. The
  // collider below is sized in canvas units too, so its depth of 20 becomes 0.2.
  root.GetTransform().SetLocalScale(engine::Vector3::One() * layout.worldUnitsPerCanvasUnit);
  root.AddComponent<engine::BoxCollider>(engine::Vector3{},
                                         engine::Vector3{layout.size.x, layout.size.y, layout.colliderDepth});
  return root;
}

engine::Image& MakeBackground(SceneObject& root, const std::string& sprite) {
  SceneObject& background = SceneObject::Create("Background", &root.GetTransform());
  engine::RectTransform::Ensure(background).Stretch();
  return background.AddComponent<engine::Image>(sprite);
}

// A centred text over a horizontal band of the button, from bottom to top (fractions).
engine::Text& MakeText(SceneObject& root, const char* name, float bottom, float top, float fontSize) {
  SceneObject& label = SceneObject::Create(name, &root.GetTransform());
  engine::RectTransform& rt = engine::RectTransform::Ensure(label);
  rt.SetAnchors({0, bottom}, {1, top});
  // The anchors alone give the size: on a button 100 high, a band from 0 to 0.6 is 60 units tall.
  rt.SetSizeDelta({0, 0});
  auto& text = label.AddComponent<engine::Text>();
  text.SetFontSize(fontSize);
  text.SetAlignment(engine::TextAlignment::Center);
  // Taps are caught by the root's collider, so the text takes no part in raycasts.
  text.SetRaycastTarget(false);
  return text;
}

}  // namespace

UpgradeWorldUIButton& CreateUpgradeWorldUIButton(engine::Transform* parent, const UpgradeWorldButtonOptions& options) {
  SceneObject& root = MakeCanvasRoot(parent, options.name, options.layout);
  UpgradeWorldUIButton::Links links;
  links.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
  links.image = &MakeBackground(root, options.settings.deactiveSprite);
  const float height = options.layout.size.y;
  // The longest price the game shows ("$95.2t", an icon and "999.9k") is about 4.4 ems wide:
  // the size is held to what fits the button's width.
  const float fitsWidth = options.layout.size.x / 4.4f;
  if (options.withLevelText) {
    // Price on the lower part, the level to be bought above it.
    links.priceText = &MakeText(root, "PriceText", 0, 0.6f, std::min(height * 0.45f, fitsWidth));
    links.levelText = &MakeText(root, "LevelText", 0.6f, 1, height * 0.3f);
  } else {
    links.priceText = &MakeText(root, "PriceText", 0, 1, std::min(height * 0.55f, fitsWidth));
  }
  return root.AddComponent<UpgradeWorldUIButton>(links, options.settings);
}

RewardedWorldUIButton& CreateRewardedWorldUIButton(engine::Transform* parent,
                                                   const RewardedWorldButtonOptions& options) {
  SceneObject& root = MakeCanvasRoot(parent, options.name, options.layout);
  root.AddComponent<engine::CanvasGroup>();
  MakeBackground(root, options.sprite);
  MakeText(root, "Label", 0, 1, options.layout.size.y * 0.5f).SetText(options.label);
  auto& button = root.AddComponent<RewardedWorldUIButton>(options.type);
  // Hidden only once complete; the returned reference lets the owner show it later.
  if (options.startHidden) root.SetActive(false);
  return button;
}

}  // namespace presswork
