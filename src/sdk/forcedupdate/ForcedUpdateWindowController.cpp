/*
 * Shows the update prompt and reports its button through a callback, with _isShown guarding
 * against a second show or a second click.
 */
#include "src/sdk/forcedupdate/ForcedUpdateWindowController.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace presswork {

void ForcedUpdateWindowController::Awake() {
  // The listener holds a Ref, so a click that comes after the window is gone does nothing.
  engine::Ref<ForcedUpdateWindowController> self(this);
  if (engine::Button* b = updateButton_.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnYesButtonClicked();
    });
}

void ForcedUpdateWindowController::ShowNativeForcedUpdatePopUp(std::string_view title, std::string_view message,
                                                               std::function<void()> onClick) {
  if (_isShown) return;
  _isShown = true;
  OnClickCallback = std::move(onClick);
  if (engine::Text* t = title_.Get()) t->SetText(title);
  if (engine::Text* t = message_.Get()) t->SetText(message);
  GetSceneObject().SetActive(true);
}

void ForcedUpdateWindowController::OnYesButtonClicked() {
  if (!_isShown) return;
  // Cleared before the callback, which may show the window again; ShowNativeForcedUpdatePopUp
  // would return early otherwise.
  _isShown = false;
  GetSceneObject().SetActive(false);
  if (OnClickCallback) OnClickCallback();
}

}  // namespace presswork
