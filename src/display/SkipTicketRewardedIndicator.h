#pragma once
// The skip-ticket mark on a rewarded button: shown (alpha 1) while the player holds a skip
// ticket, which the advert layer would spend instead of showing an advert, hidden otherwise. It
// follows the skip-ticket currency's visible changes while enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace presswork {

class CurrencySystem;

class SkipTicketRewardedIndicator : public engine::Component {
 public:
  SkipTicketRewardedIndicator(engine::CanvasGroup* canvasGroup, engine::Image* currencyImage)
      : _canvasGroup(canvasGroup), _currencyImage(currencyImage) {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> _currencyImage;
  engine::Ref<CurrencySystem> _currencySystem;
  engine::Signal<double, bool>::Token token_ = 0;
  bool subscribed_ = false;
};

// A "SkipTicketIndicator" child of a rewarded button (canvas group, ticket icon).
SkipTicketRewardedIndicator& AddSkipTicketIndicator(engine::SceneObject& button);

}  // namespace presswork
