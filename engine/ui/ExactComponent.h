#pragma once
// Component look-up for final classes by their registered class name. The UI asks "does this
// object carry a RectTransform / Canvas / CanvasGroup" for every level of every hierarchy it
// walks; the object keeps each class's answer until its components change (see
// SceneObject::FindByExactName), and for a final class the name identifies the type exactly.

#include <cstddef>
#include <type_traits>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

template <class T>
size_t ExactSlot() {
  static const size_t slot = SceneObject::NextExactSlot();
  return slot;
}

template <class T>
T* FindExact(const SceneObject& object) {
  static_assert(std::is_final_v<T>, "FindExact needs a final class: a subclass would carry another name");
  constexpr std::string_view kName = TypeName<T>();  // made at compile time, not at each call
  return static_cast<T*>(object.FindByExactName(kName, ExactSlot<T>()));
}

}  // namespace engine
