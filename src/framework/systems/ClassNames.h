#pragma once
// Class names as the game reports them: the C++ name without the game's root namespace, with
// "." between scopes ("presswork::brimlow::TutorialSystem" -> "brimlow.TutorialSystem").

#include <string>
#include <string_view>

#include "engine/core/TypeName.h"

namespace presswork {

std::string GameClassName(std::string_view cppQualifiedName);

template <class T>
std::string FullClassName() {
  return GameClassName(engine::TypeName<T>());
}

}  // namespace presswork
