#pragma once
// The settings pop-up: the vibration, sound and music switches (each showing the saved flag of
// its system, and flipping it once per tap), the privacy policy, the application's version, and
// the save's export and import where the client can move files (hidden otherwise).

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/app/windows/BasePopUp.h"

namespace presswork {

class MusicSystem;
class SoundSystem;
class VibrationSystem;

class SettingsPopUp : public BasePopUp {
 public:
  static constexpr float kContentsAppearSeconds = 0.3f;

  struct Parts {
    engine::Toggle* vibrationToggle = nullptr;
    engine::Toggle* soundToggle = nullptr;
    engine::Toggle* musicToggle = nullptr;
    engine::Toggle* batterySaverToggle = nullptr;
    engine::Button* privacyPolicyButton = nullptr;
    engine::Button* exportSaveButton = nullptr;
    engine::Button* importSaveButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* versionText = nullptr;
    engine::Text* transferText = nullptr;  // what the last export or import did
  };

  SettingsPopUp(Parts parts, std::string privacyPolicyUrl)
      : vibrationToggle(parts.vibrationToggle),
        soundToggle(parts.soundToggle),
        musicToggle(parts.musicToggle),
        batterySaverToggle(parts.batterySaverToggle),
        privacyPolicyButton(parts.privacyPolicyButton),
        exportSaveButton(parts.exportSaveButton),
        importSaveButton(parts.importSaveButton),
        closeButton(parts.closeButton),
        versionText(parts.versionText),
        transferText(parts.transferText),
        privacyPolicyUrl(std::move(privacyPolicyUrl)) {}

  void ChangeVibrationStatus();
  void ChangeSoundStatus();
  void ChangeMusicStatus();
  // 30 frames a second while on, saved (a phone runs cooler, a laptop on battery longer).
  void ChangeBatterySaver();
  void OpenPrivacyPolicy();
  void ExportSave();
  void ImportSave();

 protected:
  void Initialize() override;
  engine::Routine AppearProgress() override;

 private:
  // The switches show the systems' flags, whatever the toggles thought they were.
  void ShowFlags();
  void ShowTransferResult(bool ok, const std::string& message);
  void PlayToggleSound(bool on);

  engine::Ref<engine::Toggle> vibrationToggle;
  engine::Ref<engine::Toggle> soundToggle;
  engine::Ref<engine::Toggle> musicToggle;
  engine::Ref<engine::Toggle> batterySaverToggle;
  engine::Ref<engine::Button> privacyPolicyButton;
  engine::Ref<engine::Button> exportSaveButton;
  engine::Ref<engine::Button> importSaveButton;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Text> versionText;
  engine::Ref<engine::Text> transferText;
  std::string privacyPolicyUrl;
  engine::Ref<VibrationSystem> _vibrationSystem;
  engine::Ref<SoundSystem> _soundSystem;
  engine::Ref<MusicSystem> _musicSystem;
};

// The HUD's settings button: opens the pop-up.
class SettingsPanel : public engine::Component {
 public:
  void _OpenSettingsPopUp();
};

}  // namespace presswork
