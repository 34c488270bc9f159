#pragma once
// Shrinks its object uniformly (its Transform's scale) so that its rectangle fits inside its
// parent's, leaving a margin; never grows it past its own size. For a panel authored for a tall
// phone screen that must still show whole on a short, wide one. Applied at every layout refresh,
// after the rectangles are up to date; the rectangles themselves stay as authored.

#include "engine/core/Component.h"

namespace engine {

class ScaleToFit final : public Component {
 public:
  // margin: the share of the parent's width and height kept clear around the rectangle.
  explicit ScaleToFit(float margin = 0.02f) : margin_(margin) {}
  ~ScaleToFit() override;

  void Apply();

  void OnEnable() override;
  void OnDisable() override;

 private:
  float margin_;
  bool registered_ = false;
};

}  // namespace engine
