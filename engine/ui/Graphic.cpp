/*
 * Keeps enabled graphics in the UI runtime's list, which ray casts walk, and looks up rectangle,
 * canvas and group alpha anew on each call.
 */
#include "engine/ui/ExactComponent.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine {

Graphic::~Graphic() {
  // A graphic destroyed while registered would leave a dangling pointer in the list; without a
  // runtime there is no list to clean.
  if (registered_)
    if (auto* r = UiRuntime::Find()) std::erase(r->graphics, this);
}

void Graphic::OnEnable() {
  RectTransform::Ensure(GetSceneObject());
  // A second entry would make one graphic appear twice among the hits.
  if (registered_) return;
  UiRuntime::Get().graphics.push_back(this);
  registered_ = true;
}

void Graphic::OnDisable() {
  if (!registered_) return;
  std::erase(UiRuntime::Get().graphics, this);
  registered_ = false;
}

Color Graphic::DrawColor() const {
  const float groupAlpha = CanvasGroup::EffectiveAlpha(GetSceneObject());
  // Colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * groupAlpha};
}

RectTransform* Graphic::GetRectTransform() const { return FindExact<RectTransform>(GetSceneObject()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Nearest(GetSceneObject()); }

bool Graphic::HitTest(Vector2 screenPoint, const Camera* eventCamera) const {
  const RectTransform* rt = GetRectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint, eventCamera);
}

}  // namespace engine
