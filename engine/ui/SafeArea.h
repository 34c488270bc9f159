#pragma once
// Fits its RectTransform into the screen's safe area (Screen::SafeArea): its anchors become the
// safe rectangle's place within the parent's rectangle on screen, with zero offsets. Applied
// when enabled and at every layout refresh, so a changed safe area takes effect next frame.
// A strip along the bottom of the screen can be kept clear of every safe area (something drawn
// over the whole interface there, such as a banner): the safe rectangle then starts above it.

#include "engine/core/Component.h"

namespace engine {

class SafeArea final : public Component {
 public:
  SafeArea() = default;
  ~SafeArea() override;

  void Apply();

  // Screen pixels at the bottom kept out of every safe area (0: none); takes effect next layout.
  static void SetBottomReserve(float pixels);
  static float BottomReserve();

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool registered_ = false;
};

}  // namespace engine
