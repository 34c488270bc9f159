/*
 * Compares screen width with height on enable and each update, moving the element when the answer
 * flips.
 */
#include "engine/ui/LandscapePlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Read before the first Apply, which may overwrite it.
void LandscapePlacement::Awake() { portrait_ = RectTransform::Ensure(GetSceneObject()).AnchoredPosition(); }

void LandscapePlacement::OnEnable() { Apply(); }

void LandscapePlacement::Update() { Apply(); }

void LandscapePlacement::Apply() {
  // Equal sides count as upright.
  const int wide = Screen::Width() > Screen::Height() ? 1 : 0;
  // The initial -1 matches neither, so the first call writes.
  if (wide == applied_) return;
  applied_ = wide;
  RectTransform::Ensure(GetSceneObject()).SetAnchoredPosition(wide ? landscape_ : portrait_);
}

}  // namespace engine
