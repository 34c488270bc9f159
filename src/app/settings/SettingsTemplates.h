#pragma once
// The settings' authored objects. Paths for automation and tests:
//   HUD: SettingsButton
//   SettingsPopUp/Contents/VibrationToggle, SoundToggle, MusicToggle, BatterySaverToggle (each with
//   "State"),
//   PrivacyPolicyButton, ExportSaveButton, ImportSaveButton, TransferText, VersionText, CloseButton

#include "src/app/settings/SettingsLinks.h"
#include "src/app/windows/WindowSystem.h"

namespace engine {
class SceneObject;
}

namespace presswork {

class SettingsPanel;

WindowTemplate SettingsPopUpTemplate(const SettingsLinks& links);
// Adds the settings button to the HUD.
SettingsPanel& AddSettingsHudButton(engine::SceneObject& hud);

}  // namespace presswork
