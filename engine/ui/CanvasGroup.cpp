/*
 * Clamps a group's alpha and folds the groups on an object and its ancestors into one set of
 * effective values.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

CanvasGroup::Effective CanvasGroup::Combine(const SceneObject& object) {
  // By name, as in FindExact, but every group on each object counts.
  constexpr std::string_view kGroup = TypeName<CanvasGroup>();
  Effective e;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    bool last = false;
    for (const auto& c : t->GetSceneObject().Components()) {
      const auto* g = c->ClassName() == kGroup ? static_cast<const CanvasGroup*>(c.get()) : nullptr;
      if (!g || !g->IsEnabled() || g->IsDestroying()) continue;
      e.alpha *= g->alpha_;
      e.interactable = e.interactable && g->interactable_;
      e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
      last = last || g->ignoreParentGroups_;
    }
    // Tested after the object's whole component list, so its other groups still count. With alpha
    // 0.5 here and 0.5 on the parent, the result is 0.5 instead of 0.25.
    if (last) break;
  }
  return e;
}

}  // namespace engine
