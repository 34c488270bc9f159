/*
 * Switches a ticket icon between alpha 1 and 0 according to the saved skip-ticket balance.
 * OnEnable sets the sprite, refreshes once for the present balance and then subscribes; OnDisable
 * undoes the subscription.
 */
#include "src/display/SkipTicketRewardedIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/economy/CurrencySystem.h"

namespace presswork {

void SkipTicketRewardedIndicator::OnEnable() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  CurrencyData* tickets = _currencySystem ? _currencySystem->GetSkipTicketCurrency() : nullptr;
  if (!tickets) return;
  if (engine::Image* image = _currencyImage.Get(); image && !tickets->Asset().icon.empty())
    image->SetSprite(tickets->Asset().icon);
  Refresh();
  // The signal is only a trigger: its arguments are ignored and Refresh rereads the real balance.
  // The handler captures this, so it must be disconnected before the component goes away.
  token_ = tickets->OnVisibleCurrencyUpdate.Connect([this](double, bool) { Refresh(); });
  subscribed_ = true;
}

void SkipTicketRewardedIndicator::OnDisable() {
  // OnEnable can return before connecting, in which case there is no token to hand back.
  if (!subscribed_) return;
  subscribed_ = false;
  if (CurrencyData* tickets = _currencySystem ? _currencySystem->GetSkipTicketCurrency() : nullptr)
    tickets->OnVisibleCurrencyUpdate.Disconnect(token_);
}

void SkipTicketRewardedIndicator::Refresh() {
  const CurrencyData* tickets = _currencySystem ? _currencySystem->GetSkipTicketCurrency() : nullptr;
  // Hiding by alpha keeps the component enabled, so it still hears when a first ticket arrives.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(tickets && tickets->Currency() > 0 ? 1.0f : 0.0f);
}

SkipTicketRewardedIndicator& AddSkipTicketIndicator(engine::SceneObject& button) {
  engine::SceneObject& o = engine::SceneObject::Create("SkipTicketIndicator", &button.GetTransform());
  auto& rt = engine::RectTransform::Ensure(o);
  rt.SetAnchors({1, 1}, {1, 1});
  rt.SetSizeDelta({70, 70});
  auto& group = o.AddComponent<engine::CanvasGroup>();
  group.SetBlocksRaycasts(false);
  auto& image = o.AddComponent<engine::Image>();
  image.SetRaycastTarget(false);
  return o.AddComponent<SkipTicketRewardedIndicator>(&group, &image);
}

}  // namespace presswork
