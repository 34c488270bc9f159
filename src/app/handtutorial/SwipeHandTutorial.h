#pragma once
// The hand that shows the player to swipe: it swings between rightTo and leftTo.

#include "engine/math/Vector.h"
#include "src/app/handtutorial/BaseHandTutorial.h"

namespace presswork {

class SwipeHandTutorial : public BaseHandTutorial {
 public:
  using BaseHandTutorial::BaseHandTutorial;

  engine::Vector2 RightTo() const { return rightTo; }
  engine::Vector2 LeftTo() const { return leftTo; }

 protected:
  void SetDefaults() override;
  engine::Routine PlayTutorialAnimation(bool isFirst) override;

 private:
  engine::Routine MoveHand(engine::Vector2 to, float seconds);

  engine::Vector2 rightTo{200, 0};
  engine::Vector2 leftTo{-160, 0};
};

}  // namespace presswork
