#pragma once
// The hand that traces a figure eight, played by its animator.

#include "engine/core/Object.h"
#include "src/app/handtutorial/BaseHandTutorial.h"

namespace presswork {

class HandAnimator;

class EightSlideHandTutorial : public BaseHandTutorial {
 public:
  EightSlideHandTutorial() = default;
  // A null animator is looked up at creation below the window.
  EightSlideHandTutorial(Parts parts, HandAnimator* animator);

  HandAnimator* Animator() const { return _animator.Get(); }

 protected:
  void Initialize() override;
  void SetDefaults() override;
  void StopHandAnimations() override;
  engine::Routine PlayTutorialAnimation(bool isFirst) override;

 private:
  engine::Ref<HandAnimator> _animator;
};

}  // namespace presswork
