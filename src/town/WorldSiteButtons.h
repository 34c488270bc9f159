#pragma once
// The world buttons of a site, as the town's buildings and the warehouse's sites show them.
//
// A claim button: a world canvas facing the camera with its background, an optional ring that
// fills with what accumulates, two lines of text, and a box collider as large as the background,
// so a tap through the main camera lands on the claim wherever the button shows.
//
// The unlock's parts: the reveal sign shown while the site is locked, the gold price button and
// the advert button that may stand in for it, both facing the camera.

#include <string>

#include "engine/math/Vector.h"
#include "src/production/buttons/RewardedWorldUIButton.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace presswork {

class UpgradeWorldUIButton;

struct ClaimButtonParts {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* background = nullptr;
  engine::Image* backgroundImage = nullptr;
  engine::Image* ring = nullptr;
  engine::Text* text = nullptr;
};

ClaimButtonParts ClaimButton(engine::Transform& parent, const std::string& name, engine::Vector3 local, bool withRing);

struct UnlockParts {
  engine::SceneObject* reveal = nullptr;
  UpgradeWorldUIButton* price = nullptr;
  RewardedWorldUIButton* rewarded = nullptr;
};

// Under holder; the advert button counts among the shown offers of advertType.
UnlockParts AddUnlockParts(engine::Transform& holder, RewardedWorldUIType advertType);

// World canvases are turned like the level camera, so they face it and read upright.
void FaceCamera(engine::Transform& canvas);

}  // namespace presswork
