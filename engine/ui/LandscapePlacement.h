#pragma once
// Gives an element a second place for a screen held on its side: while the screen is wider than
// tall the element stands at its landscape anchored position, otherwise at the one it was built
// with. For a column of the HUD that would run into the bottom bar on a short, wide screen.
// Written only when the screen turns, so a steady layout leaves the rectangle alone.

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class LandscapePlacement final : public Component {
 public:
  explicit LandscapePlacement(Vector2 landscapePosition) : landscape_(landscapePosition) {}

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  Vector2 landscape_;
  Vector2 portrait_{};
  int applied_ = -1;  // -1 none yet, 0 upright, 1 on its side
};

}  // namespace engine
