/*
 * Creates pop-ups from this system's own templates and hides them through the window system's
 * list, since no list of live pop-ups is kept here. WindowLookup::Create drives creation: it asks
 * FindTemplate, then passes the template to Instantiate.
 */
#include "src/app/windows/PopUpSystem.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/app/audio/UiSoundComponent.h"
#include "src/app/windows/StaticMainCanvas.h"

namespace presswork {

void PopUpSystem::HideAll(std::optional<float> delay, std::optional<float> duration) {
  WindowSystem* windows = Vantor::GetSystem<WindowSystem>();
  if (!windows) return;
  // Disappearing never changes the list, but a copy keeps the walk independent of it.
  const std::vector<engine::Ref<BaseWindow>> live = windows->Windows();
  // A reference to a destroyed window reads as null, and dynamic_cast of null gives null, so such
  // entries are skipped like windows that are not pop-ups.
  for (const auto& w : live)
    if (dynamic_cast<BasePopUp*>(w.Get())) w->Disappear(delay, duration, false);
}

engine::RectTransform* PopUpSystem::SafeAreaRectTransform() {
  WindowSystem* windows = Vantor::GetSystem<WindowSystem>();
  StaticMainCanvas* canvas = windows ? windows->Get<StaticMainCanvas>() : nullptr;
  // The main canvas of a scene loaded this frame has not registered yet.
  if (!canvas) canvas = engine::FindObjectOfType<StaticMainCanvas>();
  // Creating comes last, after both searches, so that no second main canvas is made beside one
  // that exists but is not listed yet.
  if (!canvas && windows) canvas = windows->Create<StaticMainCanvas>();
  return canvas ? canvas->SafeAreaRectTransform() : nullptr;
}

const WindowTemplate* PopUpSystem::FindTemplate(const std::type_info& popUpClass) const {
  return FindWindowTemplate(popupTemplates, popUpClass);
}

void PopUpSystem::LogMissingTemplate(const std::string& className) const {
  LogMissingWindowTemplate(popupTemplates, "pop-up", "popupTemplates", className);
}

BaseWindow* PopUpSystem::Instantiate(const engine::Template& source, const std::string& className) {
  // Looked up before instantiating, so a failure here leaves no stray object behind.
  engine::RectTransform* safeArea = SafeAreaRectTransform();
  if (!safeArea) {
    engine::Log::Error("No safe area of the main canvas to create " + className + " in");
    return nullptr;
  }
  engine::SceneObject& object = engine::Instantiate(source, &safeArea->GetTransform());
  auto* window = object.GetComponent<BaseWindow>();
  if (!window) {
    engine::Log::Error("Pop-up template " + source.name + " carries no " + className);
    engine::Destroy(object);
    return nullptr;
  }
  AddButtonClickSounds(object);
  // Puts the newest pop-up after its siblings in the safe area, so it is drawn over them.
  object.GetTransform().SetAsLastSibling();
  return window;
}

}  // namespace presswork
