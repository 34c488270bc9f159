#pragma once
// Whether two screen rectangles overlap, for the layout checks of the tests: a shared edge (or a
// rounding's half pixel) is no overlap.

#include <algorithm>

#include "engine/render/Camera.h"

namespace presswork::test {

inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTouching = 0.5f;
  return std::min(a.XMax(), b.XMax()) - std::max(a.XMin(), b.XMin()) > kTouching &&
         std::min(a.YMax(), b.YMax()) - std::max(a.YMin(), b.YMin()) > kTouching;
}

}  // namespace presswork::test
