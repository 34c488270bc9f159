#pragma once
// The framework's hand-tutorial finder: answers the hand tutorial of a class that is on screen,
// or takes a new one from the pool of its template, placed in the safe area of the main canvas.
// Each template has its own pool, kept under the system's object; a hand tutorial goes back to
// its pool by itself once it has vanished.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/pool/SceneObjectPool.h"
#include "src/app/handtutorial/BaseHandTutorial.h"
#include "src/app/windows/TemplatePools.h"
#include "src/app/windows/WindowSystem.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {

// Apart from the game's tutorial progress, which shares the simple name.
namespace vantor_tutorial {

class TutorialSystem : public BaseSystem<TutorialSystem> {
 public:
  TutorialSystem() = default;
  explicit TutorialSystem(std::vector<WindowTemplate> templates) : handTutorialTemplates(std::move(templates)) {}

  const std::vector<WindowTemplate>& HandTutorialTemplates() const { return handTutorialTemplates; }

  // The last live hand tutorial of class T among the window system's windows, or null.
  template <class T>
  T* Get() const {
    WindowSystem* windows = Vantor::GetSystem<WindowSystem>();
    if (!windows) return nullptr;
    const auto& list = windows->Windows();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
      if (auto* t = dynamic_cast<T*>(it->Get()); t && dynamic_cast<BaseHandTutorial*>(t)) return t;
    return nullptr;
  }

  // The visible hand tutorial of class T, or one from the pool of the template (the given one,
  // else the first of class T). Without a template: an error, and the last live one (or null).
  template <class T>
  T* ForceGet(const engine::Template* source = nullptr) {
    T* last = Get<T>();
    if (last && last->IsVisible()) return last;
    if (!source) {
      const WindowTemplate* found = FindTemplate(typeid(T));
      if (!found) {
        LogMissingTemplate(FullClassName<T>());
        return last;
      }
      source = &found->source;
    }
    return dynamic_cast<T*>(TakeFromPool(*source, FullClassName<T>()));
  }

  template <class T>
  T* Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    T* t = ForceGet<T>();
    if (t) t->Disappear(delay, duration, false);
    return t;
  }

  // Called by a hand tutorial that has vanished.
  void Release(BaseHandTutorial& hand);

  void OnDestroy() override;

 private:
  const WindowTemplate* FindTemplate(const std::type_info& handClass) const;
  void LogMissingTemplate(const std::string& className) const;
  BaseHandTutorial* TakeFromPool(const engine::Template& source, const std::string& className);

  std::vector<WindowTemplate> handTutorialTemplates;  // authored
  TemplatePools pools;
};

}  // namespace vantor_tutorial
}  // namespace presswork
