/*
 * Connects the settings pop-up's controls to the systems that own the settings. Initialize shows
 * the current states and binds each control to a method; a toggle's method switches the setting,
 * logs it, plays a sound and calls ShowFlags to redraw the toggles. The pop-up keeps no copy of a
 * setting, so the systems and the saved battery choice remain the single source. Export and import
 * go through ISaveTransfer, which answers in a callback.
 */
#include "src/app/settings/SettingsPopUp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/app/audio/MusicSystem.h"
#include "src/app/audio/SoundSystem.h"
#include "src/app/haptics/VibrationSystem.h"
#include "src/app/settings/BatterySaver.h"
#include "src/app/settings/SaveTransfer.h"
#include "src/app/settings/SettingsLinks.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/framework/BuildVersion.h"

namespace presswork {
namespace {

// The listener holds a Ref instead of a bare pointer, so a tap that arrives after the pop-up is
// destroyed does nothing.
template <class F>
void Bind(engine::Button* button, engine::Ref<SettingsPopUp> self, F action) {
  if (button) button->onClick.AddListener([self, action] {
    if (self) (self.Get()->*action)();
  });
}

template <class F>
void Bind(engine::Toggle* toggle, engine::Ref<SettingsPopUp> self, F action) {
  // The toggle's new value is ignored: the bound method flips the setting itself, and ShowFlags
  // then brings the toggle in line with it.
  if (toggle) toggle->onValueChanged.AddListener([self, action](bool) {
    if (self) (self.Get()->*action)();
  });
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

void SettingsPanel::_OpenSettingsPopUp() {
  if (PopUpSystem* popUps = Vantor::GetSystem<PopUpSystem>()) popUps->Show<SettingsPopUp>();
}

void SettingsPopUp::Initialize() {
  BasePopUp::Initialize();
  // The contents start hidden, and AppearProgress grows them into view.
  HideContents();
  ShowFlags();
  const engine::Ref<SettingsPopUp> self(this);
  Bind(vibrationToggle.Get(), self, &SettingsPopUp::ChangeVibrationStatus);
  Bind(soundToggle.Get(), self, &SettingsPopUp::ChangeSoundStatus);
  Bind(musicToggle.Get(), self, &SettingsPopUp::ChangeMusicStatus);
  Bind(batterySaverToggle.Get(), self, &SettingsPopUp::ChangeBatterySaver);
  Bind(privacyPolicyButton.Get(), self, &SettingsPopUp::OpenPrivacyPolicy);
  Bind(exportSaveButton.Get(), self, &SettingsPopUp::ExportSave);
  Bind(importSaveButton.Get(), self, &SettingsPopUp::ImportSave);
  Bind(closeButton.Get(), self, &SettingsPopUp::OnBackgroundTap);
  if (engine::Text* text = versionText.Get()) text->SetText("Version " + std::string(BuildVersion()));
  // Moving saves in and out needs a client that can reach files.
  const bool transfer = Vantor::FindProvided<ISaveTransfer>() != nullptr;
  // Either button may be unassigned. Visibility is decided once here, so a client that provides
  // ISaveTransfer later does not bring the buttons back until the next Initialize.
  for (engine::Button* b : {exportSaveButton.Get(), importSaveButton.Get()})
    if (b) b->GetSceneObject().SetActive(transfer);
  if (engine::Text* text = transferText.Get()) text->SetText("");
}

engine::Routine SettingsPopUp::AppearProgress() { return GrowContents(kContentsAppearSeconds); }

// Sets the toggles without notifying. A notification would run the bound Change method, which
// would flip the setting again and call back into this one.
void SettingsPopUp::ShowFlags() {
  if (VibrationSystem* v = Vantor::GetSystem(_vibrationSystem); v && vibrationToggle)
    vibrationToggle->SetIsOnWithoutNotify(v->IsVibrationEnabled());
  if (SoundSystem* s = Vantor::GetSystem(_soundSystem); s && soundToggle)
    soundToggle->SetIsOnWithoutNotify(s->IsSoundEnabled());
  if (MusicSystem* m = Vantor::GetSystem(_musicSystem); m && musicToggle)
    musicToggle->SetIsOnWithoutNotify(m->IsMusicEnabled());
  if (batterySaverToggle) batterySaverToggle->SetIsOnWithoutNotify(BatterySaverOn());
}

void SettingsPopUp::PlayToggleSound(bool on) {
  if (SoundSystem* s = Vantor::GetSystem(_soundSystem))
    s->PlayUI(on ? SoundType::ToggleButtonEnabled : SoundType::ToggleButtonDisabled);
}

void SettingsPopUp::ChangeBatterySaver() {
  // Taken from the saved choice, not from the toggle, so a tap reverses what is in force.
  const bool on = !BatterySaverOn();
  SetBatterySaver(on);
  engine::Log::Info(std::string("Battery saver is ") + OnOff(on));
  PlayToggleSound(on);
  ShowFlags();
}

void SettingsPopUp::ChangeVibrationStatus() {
  VibrationSystem* v = Vantor::GetSystem(_vibrationSystem);
  if (!v) return;
  const bool on = v->ChangeVibrationStatus();
  engine::Log::Info(std::string("Vibration is ") + OnOff(on));
  PlayToggleSound(on);
  ShowFlags();
}

void SettingsPopUp::ChangeSoundStatus() {
  SoundSystem* s = Vantor::GetSystem(_soundSystem);
  if (!s) return;
  const bool on = s->ChangeSoundStatus();
  engine::Log::Info(std::string("Sound is ") + OnOff(on));
  // Requested after the switch, so SoundSystem receives it in its new state; the value returned by
  // ChangeSoundStatus picks between the enabled and disabled sounds.
  PlayToggleSound(on);
  ShowFlags();
}

void SettingsPopUp::ChangeMusicStatus() {
  MusicSystem* m = Vantor::GetSystem(_musicSystem);
  if (!m) return;
  const bool on = m->ChangeMusicStatus();
  engine::Log::Info(std::string("Music is ") + OnOff(on));
  PlayToggleSound(on);
  ShowFlags();
}

// The result is not needed: OpenExternalUrl logs an address it refuses, and the pop-up stays as it
// is.
void SettingsPopUp::OpenPrivacyPolicy() { OpenExternalUrl(privacyPolicyUrl); }

void SettingsPopUp::ShowTransferResult(bool ok, const std::string& message) {
  if (ok)
    engine::Log::Info(message);
  else
    engine::Log::Warning(message);
  if (engine::Text* text = transferText.Get()) text->SetText(message);
}

void SettingsPopUp::ExportSave() {
  // Looked up again on each tap, because the client provides it only while it runs and may have
  // withdrawn it since Initialize.
  ISaveTransfer* transfer = Vantor::FindProvided<ISaveTransfer>();
  if (!transfer) return;
  const engine::Ref<SettingsPopUp> self(this);
  // The answer may come after the pop-up has closed. The captured Ref is then empty, and the
  // message is neither logged nor shown.
  transfer->ExportSave([self](bool ok, std::string message) {
    if (self) self->ShowTransferResult(ok, message);
  });
}

void SettingsPopUp::ImportSave() {
  ISaveTransfer* transfer = Vantor::FindProvided<ISaveTransfer>();
  if (!transfer) return;
  const engine::Ref<SettingsPopUp> self(this);
  // Guarded like the export, which matters here because the player may take any length of time to
  // choose a save.
  transfer->ImportSave([self](bool ok, std::string message) {
    if (self) self->ShowTransferResult(ok, message);
  });
}

}  // namespace presswork
