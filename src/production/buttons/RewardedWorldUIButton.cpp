/*
 * Forwards a tap to whatever action the owner has set, and switches the object on and off; the
 * count searches the scene objects afresh at each call, so no list has to be kept.
 */
#include "src/production/buttons/RewardedWorldUIButton.h"

#include <vector>

#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"

namespace presswork {

void RewardedWorldUIButton::Click() {
  // A copy: the action may clear clickAction while it runs (a grant completed at once).
  if (!clickAction) return;
  const std::function<void()> action = clickAction;
  action();
}

void RewardedWorldUIButton::Show() { GetSceneObject().SetActive(true); }

void RewardedWorldUIButton::Hide() { GetSceneObject().SetActive(false); }

bool RewardedWorldUIButton::IsShown() const {
  return !IsDestroying() && IsEnabled() && GetSceneObject().ActiveInHierarchy();
}

int RewardedWorldUIButton::CountShown(RewardedWorldUIType type) {
  std::vector<RewardedWorldUIButton*> buttons;
  engine::FindObjectsOfType(buttons);
  int shown = 0;
  // Adds 1 or 0 per button: two shown Mint buttons, a hidden one and a shown City button give 2
  // for Mint.
  for (const RewardedWorldUIButton* b : buttons) shown += b->Type() == type && b->IsShown();
  return shown;
}

}  // namespace presswork
