/*
 * Converts the screen's safe rectangle into anchor fractions of the parent's on-screen rectangle
 * and clears the offsets. OnEnable lists the component with the runtime and applies it at once;
 * OnDisable and the destructor take it off again, with registered_ preventing a double entry. The
 * bottom reserve is held by the runtime and shared by all instances.
 */
#include "engine/ui/ExactComponent.h"
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRuntime.h"

namespace engine {

// The runtime's list holds raw pointers, so an entry left behind would dangle.
SafeArea::~SafeArea() {
  if (registered_)
    if (auto* r = UiRuntime::Find()) std::erase(r->safeAreas, this);
}

void SafeArea::OnEnable() {
  GetTransform().TouchLayout();
  RectTransform::Ensure(GetSceneObject());
  if (!registered_) {
    UiRuntime::Get().safeAreas.push_back(this);
    registered_ = true;
  }
  Apply();
}

void SafeArea::OnDisable() {
  GetTransform().TouchLayout();
  if (!registered_) return;
  std::erase(UiRuntime::Get().safeAreas, this);
  registered_ = false;
}

void SafeArea::SetBottomReserve(float pixels) { UiRuntime::Get().safeAreaBottomReserve = std::max(0.0f, pixels); }

float SafeArea::BottomReserve() {
  const UiRuntime* r = UiRuntime::Find();
  return r ? r->safeAreaBottomReserve : 0.0f;
}

void SafeArea::Apply() {
  RectTransform* rt = FindExact<RectTransform>(GetSceneObject());
  if (!rt) return;
  const Transform* parent = GetTransform().Parent();
  const RectTransform* prt = parent ? FindExact<RectTransform>(parent->GetSceneObject()) : nullptr;
  const Rect area = prt ? prt->ScreenRect()
                        : Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (area.width <= 0 || area.height <= 0) return;
  Rect safe = Screen::SafeArea();
  if (const float reserve = BottomReserve(); reserve > safe.y) {
    // The height is computed before y moves, so the top edge stays: y 30, height 900 and reserve
    // 50 give height 880, still ending at 930.
    safe.height = std::max(0.0f, safe.YMax() - reserve);
    safe.y = reserve;
  }
  // The early return above rules out division by zero. Clamping keeps the anchors inside the
  // parent where the safe area reaches beyond it.
  auto fraction = [](float v, float from, float size) { return std::clamp((v - from) / size, 0.0f, 1.0f); };
  const Vector2 min{fraction(safe.XMin(), area.x, area.width), fraction(safe.YMin(), area.y, area.height)};
  const Vector2 max{fraction(safe.XMax(), area.x, area.width), fraction(safe.YMax(), area.y, area.height)};
  // Written only on change, so a steady safe area leaves the layout (and anyone watching it)
  // alone.
  if (!(rt->AnchorMin() == min) || !(rt->AnchorMax() == max)) rt->SetAnchors(min, max);
  if (!(rt->OffsetMin() == Vector2{})) rt->SetOffsetMin({});
  if (!(rt->OffsetMax() == Vector2{})) rt->SetOffsetMax({});
}

}  // namespace engine
