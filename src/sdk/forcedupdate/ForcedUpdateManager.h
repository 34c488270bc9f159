#pragma once
// The version gate of the SDK's start: while the application's version is below the minimum
// playable version, the update window shows and the start (and with it the game) waits; its
// button checks again. The minimum comes from the remote configuration ("min_playable_version",
// "0.0.1" by default, so the gate only closes when the remote configuration raises it), read
// afresh at each check.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/routine/Task.h"
#include "src/sdk/core/ZephelLocator.h"

namespace presswork {

class ForcedUpdateWindowController;

class ForcedUpdateManager : public LocatorObject {
 public:
  static constexpr const char* kDefaultMinPlayableVersion = "0.0.1";

  // window: the update window's template; its root holds a ForcedUpdateWindowController.
  engine::Task<> Initialize(std::string appStoreID, engine::Template window);
  bool IsForcedUpdateNeeded();
  void OnUpdateButtonClicked();
  void SetMinPlayableVersion() {}

  bool IsCurrentVersionPlayable() const { return _isCurrentVersionPlayable; }
  bool IsWindowShown() const;
  const std::string& MinPlayableVersion() const { return _minPlayableVersion; }
  const std::string& UpdateTitle() const { return _updateTitle; }
  // The message as the window shows it, with both versions.
  std::string PromptMessage() const;

 private:
  void PromptNativeForcedUpdatePopUp();

  std::string _updateTitle = "Update required";
  std::string _updateMessage;
  std::string _minPlayableVersion = kDefaultMinPlayableVersion;
  std::string _appStoreID;
  bool _isCurrentVersionPlayable = true;
  engine::Template window_;
  engine::Ref<ForcedUpdateWindowController> controller_;
};

}  // namespace presswork
