/*
 * Keeps the list of live windows, creates missing ones from templates, and links windows to scene
 * loads and save notices. Instantiate does not list what it creates; a window enters the list
 * through Add. The two free template functions also serve the pop-up system, which passes its own
 * list.
 */
#include "src/app/windows/WindowSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "src/app/scenes/SceneSystem.h"
#include "src/app/audio/UiSoundComponent.h"
#include "src/app/windows/InterfaceCamera.h"
#include "src/app/windows/LoadingWindow.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/ToastMessageWindow.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/save/SaveEvents.h"

namespace presswork {

// Null and already listed windows are ignored. New ones go to the end, and Get searches from
// there, so the latest registered window of a class wins.
void WindowSystem::Add(BaseWindow* window) {
  if (window && std::find(windows.begin(), windows.end(), engine::Ref<BaseWindow>(window)) == windows.end())
    windows.emplace_back(window);
}

void WindowSystem::Remove(BaseWindow* window) { std::erase(windows, engine::Ref<BaseWindow>(window)); }

void WindowSystem::Start() {
  if (SceneSystem* scenes = Vantor::FindSystem<SceneSystem>()) InstallLoadingWindow(*scenes);
}

// DeInitialize must undo this registration, which refers to this object.
void WindowSystem::Initialize() { EventManager::RegisterHandler(this, &WindowSystem::OnSaveWriteFailed); }

void WindowSystem::DeInitialize() { EventManager::UnregisterHandler(this, &WindowSystem::OnSaveWriteFailed); }

// Show finds or creates the toast and makes it appear before the message is set. Without a toast
// the message is not shown.
void WindowSystem::OnSaveWriteFailed(SaveWriteFailedEvent& e) {
  if (ToastMessageWindow* toast = Show<ToastMessageWindow>()) toast->ShowPanel(e.Message);
}

// The class must match exactly, so a derived window's template is not found for its base, unlike
// in Get. The answer points into the list and holds only while the list is unchanged.
const WindowTemplate* FindWindowTemplate(const std::vector<WindowTemplate>& list, const std::type_info& windowClass) {
  for (const WindowTemplate& t : list)
    if (t.windowClass == windowClass) return &t;
  return nullptr;
}

void LogMissingWindowTemplate(const std::vector<WindowTemplate>& list, std::string_view kind, std::string_view listName,
                              const std::string& className) {
  std::string names;
  // The separator is left out before the first name: templates A and B give [A, B], an empty list
  // gives [].
  for (const WindowTemplate& t : list) names += (names.empty() ? "" : ", ") + t.source.name;
  engine::Log::Error("There is no " + std::string(kind) + " template of " + className + " in " + std::string(listName) +
                     " [" + names + "]");
}

const WindowTemplate* WindowSystem::FindTemplate(const std::type_info& windowClass) const {
  return FindWindowTemplate(windowTemplates, windowClass);
}

void WindowSystem::LogMissingTemplate(const std::string& className) const {
  LogMissingWindowTemplate(windowTemplates, "window", "windowTemplates", className);
}

BaseWindow* WindowSystem::Instantiate(const engine::Template& source, const std::string& className) {
  engine::SceneObject& object = engine::Instantiate(source);
  auto* window = object.GetComponent<BaseWindow>();
  if (!window) {
    engine::Log::Error("Window template " + source.name + " carries no " + className);
    // The object is already in the scene by now, so it has to be removed before giving up.
    engine::Destroy(object);
    return nullptr;
  }
  AddButtonClickSounds(object);
  object.GetTransform().SetAsLastSibling();
  // A window without a canvas, or with another render mode, is returned unbound.
  if (engine::Canvas* canvas = window->Canvas();
      canvas && window->CameraRenderMode() == engine::RenderMode::ScreenSpaceCamera)
    BindToInterfaceCamera(*canvas, static_cast<float>(PLANE_DISTANCE));
  return window;
}

}  // namespace presswork
