/*
 * Sets up the main canvas when it initializes and finds the rectangle that pop-ups are placed in.
 */
#include "src/app/windows/StaticMainCanvas.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

StaticMainCanvas::StaticMainCanvas(std::vector<engine::SceneObject*> cheatButtons) {
  for (engine::SceneObject* b : cheatButtons) _cheatButtons.emplace_back(b);
}

void StaticMainCanvas::Initialize() {
  if (engine::Canvas* canvas = Canvas()) canvas->SetPlaneDistance(static_cast<float>(WindowSystem::PLANE_DISTANCE));
  // Entries may be empty references, hence the check on each.
  for (const auto& b : _cheatButtons)
    if (b) b->SetActive(false);
}

engine::RectTransform* StaticMainCanvas::SafeAreaRectTransform() {
  // A found rectangle is kept for later calls; while there is none, each call searches again. The
  // search starts at the children and stops at the first that has a safe area in it.
  if (!safeAreaTransform) {
    for (engine::Transform* child : GetTransform().Children())
      if (auto* area = child->GetSceneObject().GetComponentInChildren<engine::SafeArea>(true)) {
        safeAreaTransform = area->GetComponent<engine::RectTransform>();
        break;
      }
  }
  return safeAreaTransform.Get();
}

}  // namespace presswork
