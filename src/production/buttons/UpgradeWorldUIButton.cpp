/*
 * Shows a price and level and keeps the button's look in line with the balance that pays for it.
 * SetPriceText stores the price, and from then on each visible update of the subscribed currency
 * compares the balance with it again. The subscription lasts from enable to disable, while the
 * listener for a currency turn lasts from Awake to OnDestroy. A tap runs the owner's action and
 * then a scale pulse; whether the purchase goes through is left to that action.
 */
#include "src/production/buttons/UpgradeWorldUIButton.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/framework/systems/Vantor.h"

namespace presswork {
namespace {

std::string FormatPrice(std::string_view format, const std::string& amount) {
  std::string text(format);
  // Only the first marker is replaced, and its length is the 3 below: "{0} M" with "12" gives "12
  // M". A format without the marker comes back unchanged.
  const size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, amount);
  return text;
}

}  // namespace

UpgradeWorldUIButton::UpgradeWorldUIButton(const Links& links, Settings settings)
    : priceText(links.priceText),
      levelText(links.levelText),
      image(links.image),
      canvasGroup(links.canvasGroup),
      unchangableColor(settings.unchangableColor),
      activeSprite(std::move(settings.activeSprite)),
      deactiveSprite(std::move(settings.deactiveSprite)),
      currencyType(settings.currencyType),
      priceTextFormat(std::move(settings.priceTextFormat)),
      scaleEase(std::move(settings.scaleEase)) {}

std::shared_ptr<const engine::AnimationCurve> UpgradeWorldUIButton::PulseCurve() {
  // Rises from 0 to 1 at half time and falls back to 0, so a tween eased with it ends at its
  // starting value.
  return std::make_shared<const engine::AnimationCurve>(
      engine::AnimationCurve{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
}

CurrencySystem* UpgradeWorldUIButton::Currencies() { return Vantor::GetSystem(_currencySystem); }

CurrencyData* UpgradeWorldUIButton::PriceCurrency() {
  CurrencySystem* wallet = Currencies();
  if (!wallet) return nullptr;
  // Gold and population prices stay with their own currency; other types follow whichever currency
  // is active.
  if (currencyType == CurrencyType::Gold) return wallet->GetGoldCurrency();
  if (currencyType == CurrencyType::Population) return wallet->GetPopulationCurrency();
  return wallet->ActiveCurrencyData();
}

void UpgradeWorldUIButton::SetPriceText(float newPrice, int32_t newLevel) {
  price = newPrice;
  if (currencyType == CurrencyType::Population) {
    priceTextFormat = kPopulationFormat;
  } else if (currencyType == CurrencyType::Gold) {
    priceTextFormat = kGoldFormat;
  } else if (CurrencySystem* wallet = Currencies()) {
    switch (wallet->ActiveCurrencyType()) {
      case CurrencyType::Crypto: priceTextFormat = kCryptoFormat; break;
      case CurrencyType::ThirdCurrency: priceTextFormat = kThirdCurrencyFormat; break;
      case CurrencyType::FourthCurrency: priceTextFormat = kFourthCurrencyFormat; break;
      default: break;  // Money keeps the stored format
    }
  }
  if (priceText) priceText->SetText(FormatPrice(priceTextFormat, FloatExtentions::AbbrivateNum(price)));
  level = newLevel;
  if (levelText) levelText->SetText(std::to_string(level));
  // Needs the new price stored above; without this call the sprite would reflect the old price
  // until the next balance update.
  RefreshBuyable();
}

void UpgradeWorldUIButton::SetBuyable(bool buyable) {
  // The flag is recorded even when the sprite is left alone, as it is for a button with a fixed
  // colour or without an image.
  isBuyable_ = buyable;
  if (unchangableColor || !image) return;
  image->SetSprite(buyable ? activeSprite : deactiveSprite);
}

void UpgradeWorldUIButton::RefreshBuyable() {
  const CurrencyData* currency = PriceCurrency();
  // A balance equal to the price counts as buyable, and a missing currency as not buyable.
  SetBuyable(currency && currency->Currency() >= static_cast<double>(price));
}

void UpgradeWorldUIButton::Click() {
  // A copy: the action may rebind or clear clickAction while it runs.
  if (clickAction) {
    const std::function<void()> action = clickAction;
    action();
  }
  // The pulse plays for every tap, also when no action is bound or the action bought nothing.
  ClickAnimation();
}

void UpgradeWorldUIButton::ClickAnimation() {
  // The scale must be taken before the first pulse changes it; this covers a click that comes
  // before Awake.
  TakeBaseScale();
  if (!scaleEase) scaleEase = PulseCurve();
  engine::TweenManager& tweens = engine::Engine::Get().Tweens();
  // A pulse still running is ended and the scale put back to its base. Otherwise a quick second
  // tap would start from an enlarged button.
  tweens.KillById(*this);
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale(baseScale);
  // With the pulse curve a base scale of 2 peaks at 2 times the multiplier at half the duration
  // and returns to 2.
  tweens.Scale(transform, baseScale * kClickScaleMultiplier, kClickDuration)
      .SetEase(scaleEase)
      .SetId(*this);
}

void UpgradeWorldUIButton::Show() { GetSceneObject().SetActive(true); }

void UpgradeWorldUIButton::Hide() { GetSceneObject().SetActive(false); }

void UpgradeWorldUIButton::TakeBaseScale() {
  // Taken once only, since a later reading could catch the button in the middle of a pulse.
  if (baseScaleTaken_) return;
  baseScaleTaken_ = true;
  baseScale = GetTransform().LocalScale();
}

void UpgradeWorldUIButton::Awake() {
  TakeBaseScale();
  EventManager::RegisterHandler(this, &UpgradeWorldUIButton::OnTurnActiveCurrency);
}

void UpgradeWorldUIButton::OnDestroy() {
  EventManager::UnregisterHandler(this, &UpgradeWorldUIButton::OnTurnActiveCurrency);
}

void UpgradeWorldUIButton::OnEnable() {
  // The active currency and its balance may have changed while the button was disabled, so it
  // subscribes anew and then refreshes at once.
  Subscribe(PriceCurrency());
  RefreshBuyable();
}

void UpgradeWorldUIButton::OnDisable() { Unsubscribe(); }

void UpgradeWorldUIButton::Subscribe(CurrencyData* currency) {
  // The old connection goes first, so at most one is held and the token always belongs to the
  // subscribed currency.
  Unsubscribe();
  if (!currency) return;
  subscribed_ = currency;
  // The listener captures this button as a raw pointer, so it has to be disconnected before the
  // button goes away; OnDisable does that.
  token_ = currency->OnVisibleCurrencyUpdate.Connect([this](double, bool) { RefreshBuyable(); });
}

void UpgradeWorldUIButton::Unsubscribe() {
  // The currency belongs to the wallet: a wallet already gone took its listeners with it.
  if (subscribed_ && _currencySystem) subscribed_->OnVisibleCurrencyUpdate.Disconnect(token_);
  subscribed_ = nullptr;
  token_ = 0;
}

void UpgradeWorldUIButton::OnTurnActiveCurrency(TurnActiveCurrencyEvent& e) {
  // These two do not depend on the active currency, so their subscription stays as it is.
  if (currencyType == CurrencyType::Gold || currencyType == CurrencyType::Population) return;
  if (!subscribed_) return;  // disabled: the next enable subscribes to the new currency
  CurrencySystem* wallet = Currencies();
  // The currency comes from the event, so the subscription does not depend on whether the wallet
  // has already switched.
  Subscribe(wallet ? wallet->GetCurrency(e.ToCurrency) : nullptr);
  RefreshBuyable();
}

}  // namespace presswork
