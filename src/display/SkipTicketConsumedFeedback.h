#pragma once
// The floating note that a skip ticket was spent instead of an advert: the ticket's icon pops
// up where the player tapped, drifts 100 units up and fades out, then the note goes away. It
// lives on the main canvas (an overlay, whose world positions are screen pixels), so a point is
// given on screen: a rectangle's centre, or a world point through the main camera.

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/BaseWindow.h"

namespace presswork {

class SkipTicketConsumedFeedback : public BaseWindow {
 public:
  static constexpr float kGrowScale = 1.1f;
  static constexpr float kGrowSeconds = 0.25f;
  static constexpr float kRise = 100;
  static constexpr float kRiseSeconds = 1;
  static constexpr float kFadeSeconds = 1.2f;

  SkipTicketConsumedFeedback(engine::RectTransform* content, engine::CanvasGroup* contentGroup,
                             engine::Image* currencyImage)
      : content(content), contentGroup(contentGroup), _currencyImage(currencyImage) {}

  // Creates one on the main canvas and shows it at a screen point; null without a main canvas.
  static SkipTicketConsumedFeedback* ShowAtScreenPoint(engine::Vector2 screenPoint);
  // At the centre of an interface rectangle (a HUD button, a pop-up's text).
  static SkipTicketConsumedFeedback* ShowAt(const engine::RectTransform& rectangle);
  // At a world object's point as the main camera sees it (a world button).
  static SkipTicketConsumedFeedback* ShowAtWorldPoint(engine::Vector3 worldPoint);

  static engine::Template Template();

  void SetAppearPosition(engine::Vector2 screenPoint) { appearPosition = screenPoint; }
  engine::RectTransform* Content() const { return content.Get(); }

 protected:
  void Initialize() override;
  void OnPreAppear() override;
  engine::Routine AppearProgress() override;
  void OnAppearingComplete() override;

 private:
  engine::Ref<engine::RectTransform> content;
  engine::Ref<engine::CanvasGroup> contentGroup;
  engine::Ref<engine::Image> _currencyImage;
  engine::Vector2 appearPosition;
};

}  // namespace presswork
