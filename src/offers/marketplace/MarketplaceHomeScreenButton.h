#pragma once
// The marketplace's HUD button. It opens the pop-up (unless another pop-up is open) and bounces
// its badge while a free product waits to be claimed: up 30 units as it narrows, back down as it
// widens, a 2 s rest, over and over.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "src/offers/marketplace/MarketplaceContent.h"

namespace engine {
class RectTransform;
}

namespace presswork {

class PopUpSystem;
struct MarketplaceItemAvailabilityChangedEvent;

class MarketplaceHomeScreenButton : public engine::Component {
 public:
  static constexpr float kBadgeRise = 30;
  static constexpr float kBadgeUpSeconds = 0.3f;
  static constexpr float kBadgeDownSeconds = 0.2f;
  static constexpr float kBadgeNarrowScale = 0.7f;
  static constexpr float kBadgeRestSeconds = 2;

  MarketplaceHomeScreenButton(MarketplaceDataHolder data, engine::RectTransform* notificationRT);

  void OpenMarketplacePopUp();
  bool BadgeShown() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAvailabilityChanged(MarketplaceItemAvailabilityChangedEvent& e);
  void RefreshNotification();

  MarketplaceDataHolder _marketplaceDataHolder;
  engine::Ref<engine::RectTransform> _notificationRT;
  engine::Ref<PopUpSystem> _popUpSystem;
  engine::Vector2 badgeRest_;
  bool started_ = false;
};

}  // namespace presswork
