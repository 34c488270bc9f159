#pragma once
// What the window and pop-up systems share: creating a window from a template of its class,
// finding or creating one, showing one, asking whether one is visible. Each system supplies
// Get<T>(), FindTemplate, LogMissingTemplate and Instantiate (and grants this class access).

#include <optional>
#include <typeinfo>

#include "engine/core/Template.h"
#include "src/framework/systems/ClassNames.h"

namespace presswork {

template <class System>
class WindowLookup {
 public:
  // A new window from the template, or from the first template of class T when none is given.
  template <class T>
  T* Create(const engine::Template* source = nullptr) {
    if (!source) {
      const auto* found = Self().FindTemplate(typeid(T));
      if (!found) {
        Self().LogMissingTemplate(FullClassName<T>());
        return nullptr;
      }
      source = &found->source;
    }
    return dynamic_cast<T*>(Self().Instantiate(*source, FullClassName<T>()));
  }

  template <class T>
  T* ForceGet(const engine::Template* source = nullptr) {
    if (T* t = Self().template Get<T>()) return t;
    return Create<T>(source);
  }

  template <class T>
  T* Show(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt) {
    T* t = ForceGet<T>();
    if (t) t->Appear(delay, duration);
    return t;
  }

  template <class T>
  bool IsVisible() const {
    const T* t = static_cast<const System&>(*this).template Get<T>();
    return t && t->IsVisible();
  }

 private:
  System& Self() { return static_cast<System&>(*this); }
};

}  // namespace presswork
