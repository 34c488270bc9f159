#pragma once
// The window system: the live windows in registration order, and the templates from which a
// missing window is created. A window joins the list at its own start step (the frame after it
// was created), so two ForceGet calls in one frame create two windows.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Template.h"
#include "src/app/windows/BaseWindow.h"
#include "src/app/windows/WindowLookup.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

struct SaveWriteFailedEvent;

// A window template and the class of the window component on its root.
struct WindowTemplate {
  std::type_index windowClass = typeid(void);
  std::string className;
  engine::Template source;

  template <class W>
  static WindowTemplate Of(engine::Template source) {
    return {typeid(W), FullClassName<W>(), std::move(source)};
  }
};

// The first template of the class in the list, or null.
const WindowTemplate* FindWindowTemplate(const std::vector<WindowTemplate>& list, const std::type_info& windowClass);
// "There is no <kind> template of <class> in <listName> [<names in the list>]", as an error.
void LogMissingWindowTemplate(const std::vector<WindowTemplate>& list, std::string_view kind, std::string_view listName,
                              const std::string& className);

class WindowSystem : public BaseSystem<WindowSystem>, public WindowLookup<WindowSystem> {
 public:
  static constexpr int32_t PLANE_DISTANCE = 100;

  WindowSystem() = default;
  explicit WindowSystem(std::vector<WindowTemplate> templates) : windowTemplates(std::move(templates)) {}

  const std::vector<WindowTemplate>& WindowTemplates() const { return windowTemplates; }
  // Checked references: a window destroyed after the registry went stays listed, but reads as null.
  const std::vector<engine::Ref<BaseWindow>>& Windows() const { return windows; }

  void Add(BaseWindow* window);
  void Remove(BaseWindow* window);

  // The last live window of class T (or derived), or null.
  template <class T>
  T* Get() const {
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
      if (auto* t = dynamic_cast<T*>(it->Get())) return t;
    return nullptr;
  }

  template <class T>
  T* Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    T* t = ForceGet<T>();
    if (t) t->Disappear(delay, duration, false);
    return t;
  }

  // Installs the loading window into the scene system's loads.
  void Start() override;
  // Answers the save system's notices with a toast.
  void Initialize() override;
  void DeInitialize() override;

 private:
  friend class WindowLookup<WindowSystem>;
  void OnSaveWriteFailed(SaveWriteFailedEvent& e);
  const WindowTemplate* FindTemplate(const std::type_info& windowClass) const;
  void LogMissingTemplate(const std::string& className) const;
  // Instantiates at the scene root, drawn last, bound to the interface camera when the window
  // wants camera space; null (and an error) when the root carries no window.
  BaseWindow* Instantiate(const engine::Template& source, const std::string& className);

  std::vector<WindowTemplate> windowTemplates;  // authored
  std::vector<engine::Ref<BaseWindow>> windows;
};

}  // namespace presswork
