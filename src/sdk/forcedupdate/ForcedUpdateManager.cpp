/*
 * Holds the start of the game until the running version reaches the configured minimum. Initialize
 * checks once, shows the window if needed and then waits frame by frame on
 * _isCurrentVersionPlayable. The window's button leads to OnUpdateButtonClicked, which checks
 * again and sets that flag, and so ends the wait.
 */
#include "src/sdk/forcedupdate/ForcedUpdateManager.h"

#include "engine/core/SceneObject.h"
#include "engine/routine/Awaitables.h"
#include "src/framework/BuildVersion.h"
#include "src/framework/Product.h"
#include "src/sdk/RemoteConfigMarker.h"
#include "src/sdk/RemoteConfigs.h"
#include "src/sdk/core/ZephelLogger.h"
#include "src/sdk/forcedupdate/ForcedUpdateWindowController.h"
#include "src/sdk/forcedupdate/VersionCheck.h"

namespace presswork {

engine::Task<> ForcedUpdateManager::Initialize(std::string appStoreID, engine::Template window) {
  _updateMessage = "An update to " + std::string(kProductName) + " is required to continue playing.";
  _appStoreID = std::move(appStoreID);
  window_ = std::move(window);
  // The message needs _minPlayableVersion, which this check fills in, so it has to run before the
  // prompt.
  const bool needed = IsForcedUpdateNeeded();
  _isCurrentVersionPlayable = !needed;
  if (needed) PromptNativeForcedUpdatePopUp();
  while (!_isCurrentVersionPlayable) co_await engine::NextFrame();
}

bool ForcedUpdateManager::IsForcedUpdateNeeded() {
  // Built anew at each call, so a minimum that changed while the window was up counts at the next
  // click.
  const RemoteConfigMarker minimum(RemoteConfigs::MinPlayableVersion, kDefaultMinPlayableVersion);
  _minPlayableVersion = minimum.GetString();
  const std::string current(BuildVersion());
  ZephelLogger::Inform("FORCED UPDATE VERSION CHECK : Min : " + _minPlayableVersion + " Current : " + current);
  return !CheckIsPlayable(GetVersionAsInts(current), GetVersionAsInts(_minPlayableVersion));
}

std::string ForcedUpdateManager::PromptMessage() const {
  return _updateMessage + "\n Min. Ver. : " + _minPlayableVersion + " \n Current Ver. : " + std::string(BuildVersion());
}

void ForcedUpdateManager::PromptNativeForcedUpdatePopUp() {
  ForcedUpdateWindowController* controller = controller_.Get();
  // A window made earlier is used again; one is instantiated when none exists and the template can
  // build it.
  if (!controller && window_.build) {
    controller = engine::Instantiate(window_).GetComponent<ForcedUpdateWindowController>();
    controller_ = controller;
  }
  if (!controller) {
    // The gate stays closed even without its window: an unplayable version must not start. The
    // log says why the screen shows nothing.
    ZephelLogger::Error("The update window could not be shown; the game waits for an update");
    return;
  }
  // The callback holds a plain pointer to this manager, which therefore has to outlive the window.
  controller->ShowNativeForcedUpdatePopUp(_updateTitle, PromptMessage(), [this] { OnUpdateButtonClicked(); });
}

void ForcedUpdateManager::OnUpdateButtonClicked() {
  ZephelLogger::Inform("FORCED UPDATE : UPDATE BUTTON CLICKED");
  // The window has already hidden itself when this runs, so prompting again is not ignored as a
  // repeated show.
  _isCurrentVersionPlayable = !IsForcedUpdateNeeded();
  // Shown again only while the gate stays closed: a version that has become playable goes on
  // to the game instead of leaving the window over it.
  if (!_isCurrentVersionPlayable) PromptNativeForcedUpdatePopUp();
  else if (ForcedUpdateWindowController* controller = controller_.Get()) engine::Destroy(controller->GetSceneObject());
}

bool ForcedUpdateManager::IsWindowShown() const {
  const ForcedUpdateWindowController* controller = controller_.Get();
  return controller && controller->IsShown();
}

}  // namespace presswork
