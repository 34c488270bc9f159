#pragma once
// A claim button in the world, as the town's buildings and the warehouse's sites show it: a
// world canvas facing the camera with its background, an optional ring that fills with what
// accumulates, two lines of text, and a box collider as large as the background, so a tap
// through the main camera lands on the claim wherever the button shows.

#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace presswork {

struct ClaimButtonParts {
  engine::SceneObject* root = nullptr;
  engine::SceneObject* background = nullptr;
  engine::Image* backgroundImage = nullptr;
  engine::Image* ring = nullptr;
  engine::Text* text = nullptr;
};

ClaimButtonParts ClaimButton(engine::Transform& parent, const std::string& name, engine::Vector3 local, bool withRing);

// World canvases are turned like the level camera, so they face it and read upright.
void FaceCamera(engine::Transform& canvas);

}  // namespace presswork
