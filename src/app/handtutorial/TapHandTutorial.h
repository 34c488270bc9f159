#pragma once
// The hand that shows the player to tap: it presses down, a tap mark grows under it and fades.

#include "engine/core/Object.h"
#include "src/app/handtutorial/BaseHandTutorial.h"

namespace presswork {

class TapHandTutorial : public BaseHandTutorial {
 public:
  static constexpr float kPressedScale = 0.8f;
  static constexpr float kTapGrowShare = 0.8f;  // of the duration
  static constexpr float kFadeOutDuration = 0.25f;

  TapHandTutorial() = default;
  // A null tap mark is looked up at creation: the image named "Tap".
  TapHandTutorial(Parts parts, engine::RectTransform* tapRectTransform, engine::Image* tapImage);

  engine::RectTransform* TapRectTransform() const { return tapRectTransform.Get(); }
  engine::Image* TapImage() const { return tapImage.Get(); }

 protected:
  void Initialize() override;
  void SetDefaults() override;
  void StopHandAnimations() override;
  engine::Routine PlayTutorialAnimation(bool isFirst) override;

 private:
  engine::Routine ScaleTo(engine::Transform& transform, float scale, float seconds);

  engine::Ref<engine::RectTransform> tapRectTransform;
  engine::Ref<engine::Image> tapImage;
};

}  // namespace presswork
