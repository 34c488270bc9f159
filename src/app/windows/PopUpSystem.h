#pragma once
// The pop-up system: pop-ups are windows created from its own templates inside the safe area of
// the main canvas. IsActivePopUp tells others whether one is open, so that they hold back their
// own pop-ups and tutorials meanwhile.

#include <optional>
#include <string>
#include <vector>

#include "src/app/windows/BasePopUp.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

class PopUpSystem : public BaseSystem<PopUpSystem>, public WindowLookup<PopUpSystem> {
 public:
  PopUpSystem() = default;
  explicit PopUpSystem(std::vector<WindowTemplate> templates) : popupTemplates(std::move(templates)) {}

  bool IsActivePopUp() const { return _isActivePopUp; }
  void SpawnPopUp() { _isActivePopUp = true; }
  void DespawnPopUp() { _isActivePopUp = false; }

  // The last live pop-up of class T among the window system's windows, or null.
  template <class T>
  T* Get() const {
    WindowSystem* windows = Vantor::GetSystem<WindowSystem>();
    if (!windows) return nullptr;
    const auto& list = windows->Windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (auto* t = dynamic_cast<T*>(it->Get()); t && dynamic_cast<BasePopUp*>(t)) return t;
    return nullptr;
  }

  template <class T>
  void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    DespawnPopUp();
    if (T* t = Get<T>()) t->Disappear(delay, duration, false);
  }


  // Every live pop-up disappears; IsActivePopUp is left as it is.
  void HideAll(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);

  // The safe area of the main canvas, which is created from the window templates if needed.
  engine::RectTransform* SafeAreaRectTransform();

 private:
  friend class WindowLookup<PopUpSystem>;
  const WindowTemplate* FindTemplate(const std::type_info& popUpClass) const;
  void LogMissingTemplate(const std::string& className) const;
  BaseWindow* Instantiate(const engine::Template& source, const std::string& className);

  bool _isActivePopUp = false;
  std::vector<WindowTemplate> popupTemplates;  // authored
};

}  // namespace presswork
