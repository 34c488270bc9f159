/*
 * Animates the stamp from one timer: Strike resets it, Update advances it, and Place turns it into
 * a height and a visibility.
 */
#include "src/production/PrintStamp.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace presswork {

void PrintStamp::Strike() {
  elapsed_ = 0;
  striking_ = true;
  Place();
}

float PrintStamp::Depth() const {
  // Out of the sheet quickly, slowing as it settles back into the head.
  const float left = 1 - std::clamp(elapsed_ / kReturnSeconds, 0.0f, 1.0f);
  // Halfway through, at 0.12 of 0.24 seconds, left is 0.5 and the depth 0.25.
  return left * left;
}

void PrintStamp::Update() {
  if (!striking_) return;
  elapsed_ += engine::Time::DeltaTime();
  // Cleared before Place, so the last step also hides the mesh.
  if (elapsed_ >= kReturnSeconds) striking_ = false;
  Place();
}

void PrintStamp::OnDisable() {
  elapsed_ = kReturnSeconds;
  striking_ = false;
  Place();
}

void PrintStamp::Place() {
  engine::Transform& t = GetTransform();
  engine::Vector3 p = t.LocalPosition();
  p.y = restY_ + (strikeY_ - restY_) * Depth();
  t.SetLocalPosition(p);
  if (!mesh_) mesh_ = GetSceneObject().GetComponent<engine::MeshRenderer>();
  if (mesh_) mesh_->SetEnabled(striking_);
}

}  // namespace presswork
