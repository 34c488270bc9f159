/*
 * Builds the rating window and carries out its two buttons. The store address travels from the
 * template through the builder into the component, where Rate opens it. Both buttons finish
 * through OnBackgroundTap, so each way out closes the window alike.
 */
#include "src/display/RateUsPopUp.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "src/app/settings/SettingsLinks.h"
#include "src/app/windows/InterfaceBuilders.h"
#include "src/app/windows/PopUpParts.h"

namespace presswork {

void RateUsPopUp::Initialize() {
  BasePopUp::Initialize();
  // The contents are hidden here so that they are not seen at full size before AppearProgress
  // grows them.
  HideContents();
}

engine::Routine RateUsPopUp::AppearProgress() { return GrowContents(kContentsAppearSeconds); }

void RateUsPopUp::Rate() {
  OpenExternalUrl(storeUrl);
  OnBackgroundTap();
}

void RateUsPopUp::Later() { OnBackgroundTap(); }

namespace {

using engine::SceneObject;
using ui::Child;
using ui::Label;

// The height is fixed at 0.2, so both buttons share a row. Their x anchors, 0.27 and 0.73, lie
// equally far from the middle.
engine::Button& TextButton(SceneObject& parent, const char* name, const char* text, float x, engine::Color color) {
  return ui::ColoredButton(parent, name, text, {x, 0.2f}, {380, 150}, color, 60);
}

void BuildRateUsPopUp(SceneObject& root, const std::string& storeUrl) {
  SceneObject& contents = ui::PopUpFrame(root, {900, 800});
  Label(contents, "Title", "ENJOYING PRESSWORK?", {0.5f, 0.82f}, {840, 120}, 68);
  Label(contents, "Message", "A rating on the store helps\nother players find the factory.", {0.5f, 0.55f},
        {840, 220}, 48);
  engine::Button& rate = TextButton(contents, "RateButton", "RATE", 0.27f, ui::kGreenColor);
  engine::Button& later = TextButton(contents, "LaterButton", "LATER", 0.73f, ui::kGreyColor);
  auto& popUp = root.AddComponent<RateUsPopUp>(storeUrl);
  const engine::Ref<RateUsPopUp> ref(&popUp);
  rate.onClick.AddListener([ref] {
    if (ref) ref->Rate();
  });
  later.onClick.AddListener([ref] {
    if (ref) ref->Later();
  });
}

}  // namespace

WindowTemplate RateUsPopUpTemplate(std::string storeUrl) {
  // The lambda keeps its own copy of the address, because the builder may run long after this
  // function has returned.
  return WindowTemplate::Of<RateUsPopUp>(
      {"RateUsPopUp", [storeUrl](SceneObject& root) { BuildRateUsPopUp(root, storeUrl); }});
}

}  // namespace presswork
