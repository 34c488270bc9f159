#pragma once
// The floating note that a skip ticket was spent instead of an advert: the ticket's icon pops
// up where the player tapped, drifts 100 units up and fades out, then the note goes back to the
// feedback system's pool. It
// lives on the main canvas (an overlay, whose world positions are screen pixels), so a point is
// given on screen: a rectangle's centre, or a world point through the main camera.

#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/app/feedback/BaseFeedback.h"
#include "src/app/windows/WindowSystem.h"

namespace presswork {

class SkipTicketConsumedFeedback : public BaseFeedback {
 public:
  static constexpr float kGrowScale = 1.1f;
  static constexpr float kGrowSeconds = 0.25f;
  static constexpr float kRise = 100;
  static constexpr float kRiseSeconds = 1;
  static constexpr float kFadeSeconds = 1.2f;

  SkipTicketConsumedFeedback(engine::RectTransform* content, engine::CanvasGroup* contentGroup,
                             engine::Image* currencyImage)
      : BaseFeedback(content), contentGroup(contentGroup), _currencyImage(currencyImage) {}

  // Takes one from the feedback system and shows it at a screen point; null without one.
  static SkipTicketConsumedFeedback* ShowAtScreenPoint(engine::Vector2 screenPoint);
  // At the centre of an interface rectangle (a HUD button, a pop-up's text).
  static SkipTicketConsumedFeedback* ShowAt(const engine::RectTransform& rectangle);
  // At a world object's point as the main camera sees it (a world button).
  static SkipTicketConsumedFeedback* ShowAtWorldPoint(engine::Vector3 worldPoint);

  static WindowTemplate Template();

 protected:
  void Initialize() override;
  void SetDefaults() override;
  engine::Routine AppearProgress() override;

 private:
  engine::Ref<engine::CanvasGroup> contentGroup;
  engine::Ref<engine::Image> _currencyImage;
};

}  // namespace presswork
