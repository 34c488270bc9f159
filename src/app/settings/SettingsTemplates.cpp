/*
 * Builds the objects of the settings pop-up and the HUD button that opens it. The pop-up's
 * template carries a builder that makes the labels, switches and buttons first, then hands
 * pointers to them to SettingsPopUp, which holds the behaviour. Each switch also gets a small
 * component that keeps its ON or OFF text in step with the toggle. The HUD button is built
 * separately and reaches the pop-up through SettingsPanel.
 */
#include "src/app/settings/SettingsTemplates.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "src/app/settings/SettingsPopUp.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/app/windows/PopUpParts.h"

namespace presswork {
namespace {

using engine::SceneObject;
using engine::Vector2;
using ui::Child;
using ui::Label;

engine::Button& TextButton(SceneObject& parent, const std::string& name, std::string_view text, Vector2 anchor,
                           Vector2 size = {640, 130}) {
  return ui::ColoredButton(parent, name, text, anchor, size, ui::kBlueColor, 52);
}

// A labelled switch: the track is grey, the green check over it shows while it is on.
engine::Toggle& Switch(SceneObject& contents, const std::string& name, std::string_view label, float y) {
  Label(contents, name + "Label", label, {0.32f, y}, {460, 110}, 58, engine::TextAlignment::Left);
  SceneObject& o = Child(contents, name, {0.75f, y}, {260, 120});
  auto& track = o.AddComponent<engine::Image>();
  track.SetColor(ui::kGreyColor);
  SceneObject& check = Child(o, "Check", {0.5f, 0.5f}, {260, 120});
  auto& checkImage = check.AddComponent<engine::Image>();
  checkImage.SetColor(ui::kGreenColor);
  // The check covers the whole track, so it must let taps through to the track, the toggle's
  // target graphic.
  checkImage.SetRaycastTarget(false);
  // Starts empty. LabelledSwitch looks this child up by the name "State" and uses the result
  // unchecked, so the two names must match.
  Label(o, "State", "", {0.5f, 0.5f}, {240, 100}, 50);
  auto& toggle = o.AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&track);
  toggle.SetCheckGraphic(&checkImage);
  return toggle;
}

// "ON" or "OFF" on each switch, following its check.
class SwitchStateLabel : public engine::Component {
 public:
  SwitchStateLabel(engine::Toggle* toggle, engine::Text* text) : toggle(toggle), text(text) {}
  void LateUpdate() override {
    if (!toggle || !text) return;
    const bool on = toggle->IsOn();
    // shown starts at -1, which equals neither 0 nor 1, so the first pass always writes the text.
    // A toggle that is on then stores 1, and later frames return here until it changes.
    if (shown == static_cast<int>(on)) return;
    shown = on;
    text->SetText(on ? "ON" : "OFF");
  }

 private:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::Text> text;
  int shown = -1;
};

engine::Toggle& LabelledSwitch(SceneObject& contents, const std::string& name, std::string_view label, float y) {
  engine::Toggle& toggle = Switch(contents, name, label, y);
  auto* state = toggle.GetSceneObject().GetTransform().Find("State");
  toggle.GetSceneObject().AddComponent<SwitchStateLabel>(&toggle, state->GetSceneObject().GetComponent<engine::Text>());
  return toggle;
}

void BuildSettingsPopUp(SceneObject& root, const SettingsLinks& links) {
  SceneObject& contents = ui::PopUpFrame(root, {900, 1400});
  Label(contents, "Title", "SETTINGS", {0.5f, 0.93f}, {800, 110}, 76);

  SettingsPopUp::Parts parts;
  // In a frame 1400 high the step of 0.09 between switches is 126 units, which leaves 6 between
  // tracks 120 high.
  parts.vibrationToggle = &LabelledSwitch(contents, "VibrationToggle", "VIBRATION", 0.82f);
  parts.soundToggle = &LabelledSwitch(contents, "SoundToggle", "SOUND", 0.73f);
  parts.musicToggle = &LabelledSwitch(contents, "MusicToggle", "MUSIC", 0.64f);
  parts.batterySaverToggle = &LabelledSwitch(contents, "BatterySaverToggle", "BATTERY SAVER", 0.55f);
  parts.privacyPolicyButton = &TextButton(contents, "PrivacyPolicyButton", "PRIVACY POLICY", {0.5f, 0.45f});
  parts.exportSaveButton = &TextButton(contents, "ExportSaveButton", "Export save", {0.27f, 0.35f}, {380, 120});
  parts.importSaveButton = &TextButton(contents, "ImportSaveButton", "Import save", {0.73f, 0.35f}, {380, 120});
  parts.transferText = &Label(contents, "TransferText", "", {0.5f, 0.26f}, {840, 110}, 34);
  parts.closeButton = &TextButton(contents, "CloseButton", "CLOSE", {0.5f, 0.15f}, {420, 130});
  parts.versionText = &Label(contents, "VersionText", "", {0.5f, 0.05f}, {800, 70}, 38);
  // Added last because the constructor takes the finished parts, so each object has to exist by
  // now.
  root.AddComponent<SettingsPopUp>(parts, links.privacyPolicyUrl);
}

}  // namespace

WindowTemplate SettingsPopUpTemplate(const SettingsLinks& links) {
  // The links are copied into the builder, since it can run after the caller's reference has gone.
  return WindowTemplate::Of<SettingsPopUp>(
      {"SettingsPopUp", [links](SceneObject& root) { BuildSettingsPopUp(root, links); }});
}

SettingsPanel& AddSettingsHudButton(SceneObject& hud) {
  // The top-right corner, beside the currency panels, hung from its own top edge: the bottom
  // row belongs to the shop and the upgrades, the world's buttons pass under the middle.
  SceneObject& o = Child(hud, "SettingsButton", {0.92f, 0.985f}, {170, 170});
  // With the pivot on the top edge the button hangs down from its anchor: under a parent 2000 high
  // it runs from 1970 down to 1800.
  o.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
  o.AddComponent<engine::Image>("HudPanel").SetColor({1, 1, 1, 0.9f});
  auto& button = o.AddComponent<engine::Button>();
  Child(o, "Icon", {0.5f, 0.6f}, {100, 100}).AddComponent<engine::Image>("Icons/Gear").SetRaycastTarget(false);
  Label(o, "Label", "SETTINGS", {0.5f, 0.1f}, {220, 50}, 34);
  SettingsPanel& panel = o.AddComponent<SettingsPanel>();
  // The listener holds a Ref and tests it, so a tap after the panel is gone does nothing.
  button.onClick.AddListener([p = engine::Ref<SettingsPanel>(&panel)] {
    if (p) p->_OpenSettingsPopUp();
  });
  return panel;
}

}  // namespace presswork
