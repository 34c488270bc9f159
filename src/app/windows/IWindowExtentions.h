#pragma once
// Show and Hide on any window reference; an empty reference does nothing, so callers may use
// the answer of a failed lookup or creation directly.

#include <optional>

#include "src/app/windows/IWindow.h"

namespace presswork::IWindowExtentions {

inline void Show(IWindow* window, std::optional<float> delay = std::nullopt,
                 std::optional<float> duration = std::nullopt) {
  if (window) window->Appear(delay, duration);
}

inline void Hide(IWindow* window, std::optional<float> delay = std::nullopt,
                 std::optional<float> duration = std::nullopt) {
  if (window) window->Disappear(delay, duration, false);
}

}  // namespace presswork::IWindowExtentions
