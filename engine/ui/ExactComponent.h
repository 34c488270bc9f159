#pragma once
// Component look-up for final classes by their registered class name. The UI asks "does this
// object carry a RectTransform / Canvas / CanvasGroup" for every level of every hierarchy it
// walks; a name comparison (sizes first) costs a fraction of the dynamic_cast in
// SceneObject::GetComponent, and for a final class the name identifies the type exactly.

#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class T>
T* FindExact(const SceneObject& object) {
  static_assert(std::is_final_v<T>, "FindExact needs a final class: a subclass would carry another name");
  constexpr std::string_view kName = TypeName<T>();
  for (const auto& c : object.Components())
    if (c->ClassName() == kName && !c->IsDestroying()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine
