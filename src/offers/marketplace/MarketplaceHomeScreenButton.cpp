/*
 * Opens the marketplace from the HUD and keeps the button's badge in line with the free products.
 * Start records where the badge rests, and from then on enabling the button or an availability
 * event leads to RefreshNotification. That method rebuilds the badge's state from scratch each
 * time: it ends the old bounce, restores position and scale, and starts a new loop only if
 * something can be claimed.
 */
#include "src/offers/marketplace/MarketplaceHomeScreenButton.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/economy/FreeProducts.h"
#include "src/offers/marketplace/MarketplacePopUp.h"

namespace presswork {

MarketplaceHomeScreenButton::MarketplaceHomeScreenButton(MarketplaceDataHolder data, engine::RectTransform* notificationRT)
    : _marketplaceDataHolder(std::move(data)), _notificationRT(notificationRT) {}

void MarketplaceHomeScreenButton::OpenMarketplacePopUp() {
  PopUpSystem* popUps = Vantor::GetSystem(_popUpSystem);
  if (!popUps || popUps->IsActivePopUp()) return;
  popUps->Show<MarketplacePopUp>();
}

bool MarketplaceHomeScreenButton::BadgeShown() const {
  const engine::RectTransform* badge = _notificationRT.Get();
  return badge && badge->GetSceneObject().ActiveSelf();
}

void MarketplaceHomeScreenButton::Start() {
  // Read once, before this class starts a bounce. A later reading could catch the badge in mid-air
  // and make that its resting place.
  if (engine::RectTransform* badge = _notificationRT.Get()) badgeRest_ = badge->AnchoredPosition();
  started_ = true;
  RefreshNotification();
}

void MarketplaceHomeScreenButton::OnEnable() {
  EventManager::RegisterHandler(this, &MarketplaceHomeScreenButton::OnAvailabilityChanged);
  // Events are missed while the button is disabled, so enabling it checks again. Before Start the
  // rest position has not been read, and a refresh would move the badge to the wrong place.
  if (started_) RefreshNotification();
}

void MarketplaceHomeScreenButton::OnDisable() {
  EventManager::UnregisterHandler(this, &MarketplaceHomeScreenButton::OnAvailabilityChanged);
  // The bounce loops without end and its callbacks hold the badge by plain pointer and reference,
  // so it has to be stopped here.
  if (engine::RectTransform* badge = _notificationRT.Get())
    engine::Engine::Get().Tweens().KillByTarget(badge->GetTransform());
}

void MarketplaceHomeScreenButton::OnAvailabilityChanged(MarketplaceItemAvailabilityChangedEvent&) {
  RefreshNotification();
}

void MarketplaceHomeScreenButton::RefreshNotification() {
  engine::RectTransform* badge = _notificationRT.Get();
  if (!badge) return;
  bool notify = false;
  // One claimable item is enough; once it is found, the remaining items are not looked up.
  for (const MarketplaceContentItem& item : _marketplaceDataHolder._marketplaceContentItems)
    notify = notify || (item.IsNotifiable() && item.CanNotify());
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  engine::Transform& t = badge->GetTransform();
  // A bounce cut short would leave the badge raised and narrow.
  tweens.KillByTarget(t, true);
  badge->SetAnchoredPosition(badgeRest_);
  t.SetLocalScale(engine::Vector3::One());
  badge->GetSceneObject().SetActive(notify);
  if (!notify) return;
  auto position = [badge] { return badge->AnchoredPosition(); };
  auto setPosition = [badge](engine::Vector2 p) { badge->SetAnchoredPosition(p); };
  auto widthScale = [&t] { return t.LocalScale().x; };
  auto setWidthScale = [&t](float x) {
    engine::Vector3 s = t.LocalScale();
    s.x = x;
    t.SetLocalScale(s);
  };
  const engine::Vector2 rest = badgeRest_;
  // Append begins a step after the one before, and Join runs alongside it. One round is 0.3 s up,
  // 0.2 s down and 2 s of rest, so the badge jumps every 2.5 s.
  tweens.MakeSequence()
      .Append(tweens.To(position, setPosition, rest + engine::Vector2{0, kBadgeRise}, kBadgeUpSeconds))
      .Join(tweens.To(widthScale, setWidthScale, kBadgeNarrowScale, kBadgeUpSeconds))
      .Append(tweens.To(position, setPosition, rest, kBadgeDownSeconds))
      .Join(tweens.To(widthScale, setWidthScale, 1.0f, kBadgeDownSeconds))
      .AppendInterval(kBadgeRestSeconds)
      .SetLoops(-1)
      .SetTarget(t);
}

}  // namespace presswork
