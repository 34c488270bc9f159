/*
 * Scales an object down until its rectangle fits its parent's, less a margin. It is listed with
 * the runtime while enabled and does nothing unless both objects have a RectTransform.
 */
#include "engine/ui/ScaleToFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine {

ScaleToFit::~ScaleToFit() {
  if (registered_)
    if (auto* r = UiRuntime::Find()) std::erase(r->scalesToFit, this);
}

void ScaleToFit::OnEnable() {
  RectTransform::Ensure(GetSceneObject());
  if (!registered_) {
    UiRuntime::Get().scalesToFit.push_back(this);
    registered_ = true;
  }
  Apply();
}

void ScaleToFit::OnDisable() {
  if (!registered_) return;
  std::erase(UiRuntime::Get().scalesToFit, this);
  registered_ = false;
}

void ScaleToFit::Apply() {
  const RectTransform* rt = FindExact<RectTransform>(GetSceneObject());
  const Transform* parent = GetTransform().Parent();
  const RectTransform* prt = parent ? FindExact<RectTransform>(parent->GetSceneObject()) : nullptr;
  if (!rt || !prt) return;
  // The margin is taken from both sides: 0.02 leaves 960 of 1000. Size() ignores the object's own
  // scale, so repeated calls do not shrink it further.
  const Vector2 own = rt->Size(), room = prt->Size() * (1 - 2 * margin_);
  if (own.x <= 0 || own.y <= 0 || room.x <= 0 || room.y <= 0) return;
  // An object of 1000 x 500 in a room of 800 x 600 gets min(1, 0.8, 1.2) = 0.8.
  const float scale = std::min({1.0f, room.x / own.x, room.y / own.y});
  // Written only on change, so a steady layout leaves the transform alone.
  if (!(GetTransform().LocalScale() == Vector3{scale, scale, 1})) GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace engine
