#pragma once
// A small stand-in for an authored animation controller on a hand: a named motion started by a
// trigger, played at a speed in motions per second, looping. The "Hand" motion traces a figure
// eight (width by height, in the rectangle's anchored units) around the anchored position the
// hand had when the animator was created.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {
class RectTransform;
}

namespace presswork {

class HandAnimator : public engine::Component {
 public:
  static constexpr std::string_view kHandMotion = "Hand";

  HandAnimator() = default;
  explicit HandAnimator(engine::Vector2 size) : size(size) {}

  void SetTrigger(std::string_view motion);
  void SetSpeed(float motionsPerSecond) { speed = motionsPerSecond; }
  float Speed() const { return speed; }
  // Back to the default values: no motion, speed 1, the hand at its rest position.
  void Rebind();
  std::string_view Motion() const { return motion; }
  // The place in the current motion, 0 to 1.
  float NormalizedTime() const { return phase; }

  void Awake() override;
  void Update() override;

 private:
  void Apply();

  engine::Vector2 size{240, 120};
  engine::Vector2 rest;
  std::string motion;
  float speed = 1;
  float phase = 0;
};

}  // namespace presswork
