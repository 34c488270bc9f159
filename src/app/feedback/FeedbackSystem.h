#pragma once
// Hands out feedback items from one pool per template, on a canvas (the main canvas's safe area
// unless told otherwise). The caller sets the item up and shows it; an item that has appeared
// goes back to its pool by itself.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "src/app/feedback/BaseFeedback.h"
#include "src/app/windows/TemplatePools.h"
#include "src/app/windows/WindowSystem.h"
#include "src/framework/systems/BaseSystem.h"
#include "src/framework/systems/ClassNames.h"

namespace presswork {

class FeedbackSystem : public BaseSystem<FeedbackSystem> {
 public:
  FeedbackSystem() = default;
  explicit FeedbackSystem(std::vector<WindowTemplate> templates) : feedbackTemplates(std::move(templates)) {}

  // An item of class T from the template (the given one, else the first of class T) under the
  // canvas (the given one, else the default); null with an error when there is no template.
  template <class T>
  T* Create(engine::RectTransform* canvas = nullptr, const engine::Template* source = nullptr) {
    if (!source) {
      const WindowTemplate* found = FindTemplate(typeid(T));
      if (!found) {
        LogMissingTemplate(FullClassName<T>());
        return nullptr;
      }
      source = &found->source;
    }
    return dynamic_cast<T*>(TakeFromPool(*source, canvas ? canvas : DefaultCanvas(), FullClassName<T>()));
  }

  // Called by an item that has appeared.
  void Release(BaseFeedback& feedback);

  void OnDestroy() override;

 private:
  const WindowTemplate* FindTemplate(const std::type_info& feedbackClass) const;
  void LogMissingTemplate(const std::string& className) const;
  engine::RectTransform* DefaultCanvas();
  BaseFeedback* TakeFromPool(const engine::Template& source, engine::RectTransform* canvas, const std::string& className);

  std::vector<WindowTemplate> feedbackTemplates;  // authored
  TemplatePools pools;
};

}  // namespace presswork
