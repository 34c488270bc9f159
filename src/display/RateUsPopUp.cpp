#include "src/display/RateUsPopUp.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScaleToFit.h"
#include "src/app/settings/SettingsLinks.h"
#include "src/app/windows/InterfaceBuilders.h"

namespace presswork {

void RateUsPopUp::Initialize() {
  BasePopUp::Initialize();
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

engine::Button& TextButton(SceneObject& parent, const char* name, const char* text, float x, engine::Color color) {
  SceneObject& o = Child(parent, name, {x, 0.2f}, {380, 150});
  o.AddComponent<engine::Image>().SetColor(color);
  auto& button = o.AddComponent<engine::Button>();
  Label(o, "Text", text, {0.5f, 0.5f}, {360, 130}, 60);
  return button;
}

void BuildRateUsPopUp(SceneObject& root, const std::string& storeUrl) {
  engine::RectTransform::Ensure(root).Stretch();
  root.AddComponent<engine::CanvasGroup>();
  root.AddComponent<engine::Image>().SetColor({0, 0, 0, 0.6f});
  root.AddComponent<engine::Button>();
  SceneObject& contents = Child(root, "Contents", {0.5f, 0.5f}, {900, 800});
  contents.AddComponent<engine::ScaleToFit>();
  contents.AddComponent<engine::Image>().SetColor({0.14f, 0.16f, 0.22f, 1});
  contents.AddComponent<engine::Button>().SetTransition(engine::Transition::None);
  Label(contents, "Title", "ENJOYING PRESSWORK?", {0.5f, 0.82f}, {840, 120}, 68);
  Label(contents, "Message", "A rating on the store helps\nother players find the factory.", {0.5f, 0.55f},
        {840, 220}, 48);
  engine::Button& rate = TextButton(contents, "RateButton", "RATE", 0.27f, {0.2f, 0.65f, 0.3f, 1});
  engine::Button& later = TextButton(contents, "LaterButton", "LATER", 0.73f, {0.4f, 0.4f, 0.45f, 1});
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
  return WindowTemplate::Of<RateUsPopUp>(
      {"RateUsPopUp", [storeUrl](SceneObject& root) { BuildRateUsPopUp(root, storeUrl); }});
}

}  // namespace presswork
