#pragma once
// Fits its RectTransform into the screen's safe area (Screen::SafeArea): its anchors become the
// safe rectangle's place within the parent's rectangle on screen, with zero offsets. Applied
// when enabled and at every layout refresh, so a changed safe area takes effect next frame.

#include "engine/core/Component.h"

namespace engine {

class SafeArea final : public Component {
 public:
  SafeArea() = default;
  ~SafeArea() override;

  void Apply();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registered_ = false;
};

}  // namespace engine
