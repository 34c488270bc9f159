#pragma once
// Builders for the factory's world buttons, so the floor can be laid out by code. Each makes
// one scene object: a world-space canvas (scaled from canvas units to world units) with its
// background image, texts and canvas group, and a box collider over the button on the same
// object as the clickable component, so world taps reach it through the world input handler.
//
//   "UpgradeWorldUIButton"            Canvas, CanvasGroup, BoxCollider, UpgradeWorldUIButton
//     "Background"                    Image (the active or deactive sprite)
//     "PriceText"                     Text
//     "LevelText"                     Text (only with withLevelText)
//
//   "RewardedWorldUIButton"           Canvas, CanvasGroup, BoxCollider, RewardedWorldUIButton
//     "Background"                    Image
//     "Label"                         Text

#include <string>

#include "engine/math/Vector.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"

namespace engine {
class Transform;
}

namespace presswork {

struct WorldButtonLayout {
  engine::Vector2 size{240, 100};   // canvas units
  float worldUnitsPerCanvasUnit = 0.01f;
  float colliderDepth = 20;         // canvas units, along the button's facing
};

struct UpgradeWorldButtonOptions {
  std::string name = "UpgradeWorldUIButton";
  WorldButtonLayout layout;
  bool withLevelText = false;
  UpgradeWorldUIButton::Settings settings = DefaultSettings();

  static UpgradeWorldUIButton::Settings DefaultSettings() {
    UpgradeWorldUIButton::Settings s;
    s.activeSprite = "WorldButton_Active";
    s.deactiveSprite = "WorldButton_Deactive";
    return s;
  }
};

struct RewardedWorldButtonOptions {
  std::string name = "RewardedWorldUIButton";
  WorldButtonLayout layout;
  RewardedWorldUIType type = RewardedWorldUIType::Mint;
  std::string sprite = "WorldButton_Rewarded";
  std::string label = "FREE";
  // Rewarded buttons wait hidden until their owner offers the rewarded purchase.
  bool startHidden = true;
};

// The object is made under parent (in its scene), or as a root of the active scene.
UpgradeWorldUIButton& CreateUpgradeWorldUIButton(engine::Transform* parent, const UpgradeWorldButtonOptions& options = {});
RewardedWorldUIButton& CreateRewardedWorldUIButton(engine::Transform* parent,
                                                   const RewardedWorldButtonOptions& options = {});

}  // namespace presswork
