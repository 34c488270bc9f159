/*
 * Keeps one panel's text, icon and alpha in step with a wallet currency. OnEnable takes the
 * wallet's visible balance as a starting value; after that the panel adds up the changes signalled
 * to it instead of rereading the balance. A change with a sender position goes through
 * OnCurrencyUpdateFlow, whose landing raises a visible change on the wallet, and that comes back
 * through OnVisibleCurrencyUpdate, where the sum moves. OnDisable undoes the hooks of an OnEnable
 * that found its currency.
 */
#include "src/display/CurrencyPanelHandler.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/app/audio/SoundSystem.h"
#include "src/display/CurrencyParticleFlow.h"
#include "src/economy/CurrencyData.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/framework/events/EventManager.h"

namespace presswork {

namespace {

// An empty string counts as blank too, because the search then finds nothing.
bool IsBlank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Whole number, rounded half away from zero as the grouped and plain formats do.
std::string Whole(double value) { return fmt::format("{:.0f}", std::round(value)); }

std::string Grouped(double value) {
  std::string digits = Whole(value);
  const size_t start = !digits.empty() && digits[0] == '-' ? 1 : 0;
  // Working from the right leaves the positions still to come unshifted. "1234567" gets a comma at
  // 4, then at 1, giving "1,234,567". With a minus sign the limit moves up by one, so "-123" gets
  // none.
  for (size_t i = digits.size(); i > start + 3; i -= 3) digits.insert(i - 3, ",");
  return digits;
}

}  // namespace

CurrencyPanelHandler::CurrencyPanelHandler(CurrencyType currency, engine::Text* currencyText,
                                           engine::Image* currencyImage, engine::CanvasGroup* canvasGroup)
    : currencyType_(currency), currencyText(currencyText), currencyImage(currencyImage), canvasGroup(canvasGroup) {}

std::string CurrencyPanelHandler::FormatAmount(const CurrencyAsset& asset, double value) {
  std::string number;
  // Abbreviation wins when an asset asks for both abbreviating and grouping.
  if (asset.willAbbrivate)
    number = DoubleExtentions::AbbrivateNum(value);
  else if (asset.willFormat)
    number = Grouped(value);
  else
    number = std::round(value) == 0 ? std::string() : Whole(value);  // "#" writes nothing for 0
  if (IsBlank(number)) number = "0";
  if (IsBlank(asset.specialFormat)) return number;
  std::string text = asset.specialFormat;
  // The search resumes behind the number just put in, so inserted text is not scanned again. "{0}
  // / {0}" with "12" becomes "12 / 12".
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
    text.replace(at, 3, number);
  return text;
}

CurrencySystem* CurrencyPanelHandler::System() { return Vantor::GetSystem(_currencySystem); }

// A panel without a canvas group counts as shown whenever its object is active.
bool CurrencyPanelHandler::IsShown() const {
  const engine::CanvasGroup* group = canvasGroup.Get();
  return GetSceneObject().ActiveInHierarchy() && (!group || group->Alpha() > 0);
}

// Only the alpha changes. The object stays active and its handlers stay connected, so a hidden
// panel keeps counting changes.
void CurrencyPanelHandler::SetVisible(bool visible) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(visible ? 1.0f : 0.0f);
}

void CurrencyPanelHandler::OnEnable() {
  CurrencySystem* system = System();
  CurrencyData* currency = system ? system->GetCurrency(currencyType_) : nullptr;
  if (!currency) {
    engine::Log::Warning("No wallet currency " + std::string(CurrencyTypeName(currencyType_)) + " for its panel");
    return;
  }
  // Set only once the currency is found, because OnDisable takes it as the sign that there are
  // hooks to undo.
  isInitialized = true;
  shownCurrency = currency->VisibleCurrency();
  OnCurrencyUpdate(shownCurrency);

  if (CurrencyData::IsPremiumCurrency(currencyType_))
    SetVisible(engine::Prefs::GetInt(kShowPremiumCurrencyKey, 0) > 0);
  else if (CurrencyData::IsActivableCUrrency(currencyType_))
    SetVisible(system->ActiveCurrencyType() == currencyType_);
  else
    SetVisible(shownCurrency > 0);

  // The callback holds a plain pointer to this panel, so the token is kept for OnDisable to
  // disconnect it.
  visibleToken_ = currency->OnVisibleCurrencyUpdate.Connect(
      [this](double change, bool isInstant) { OnVisibleCurrencyUpdate(change, isInstant); });
  const CurrencyAsset& asset = currency->Asset();
  if (engine::Image* image = currencyImage.Get(); image && !asset.icon.empty()) image->SetSprite(asset.icon);
  if (asset.willTrackFlow) {
    currency->OnCurrencyUpdateFlow = [this](double change, engine::Vector3 from, std::function<void()> onComplete) {
      OnCurrencyUpdateFlow(change, from, std::move(onComplete));
    };
    // Remembered so that a panel which never filled the currency's flow callback does not clear it
    // in OnDisable.
    installedFlow_ = true;
  }
  if (!asset.sound.empty()) sound = asset.sound;

  if (CurrencyData::IsPremiumCurrency(currencyType_))
    EventManager::RegisterHandler(this, &CurrencyPanelHandler::OnShowPremiumCurrencyEvent);
  else if (CurrencyData::IsActivableCUrrency(currencyType_))
    EventManager::RegisterHandler(this, &CurrencyPanelHandler::TurnActiveCurrency);
}

void CurrencyPanelHandler::OnDisable() {
  if (!isInitialized) return;
  isInitialized = false;
  // Reads the stored reference instead of calling System(), so switching off does not go through
  // Vantor.
  CurrencySystem* system = _currencySystem.Get();
  if (CurrencyData* currency = system ? system->GetCurrency(currencyType_) : nullptr) {
    currency->OnVisibleCurrencyUpdate.Disconnect(visibleToken_);
    if (installedFlow_) currency->OnCurrencyUpdateFlow = nullptr;
  }
  installedFlow_ = false;
  visibleToken_ = 0;
  EventManager::UnregisterHandler(this, &CurrencyPanelHandler::OnShowPremiumCurrencyEvent);
  EventManager::UnregisterHandler(this, &CurrencyPanelHandler::TurnActiveCurrency);
}

// Premium and Money panels keep their present alpha here; any other turns visible once the sum is
// above 0. Falling back to 0 hides nothing: a gain of 5 followed by a loss of 5 leaves the panel
// up.
void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double change, bool) {
  shownCurrency += change;
  if (!CurrencyData::IsPremiumCurrency(currencyType_) && currencyType_ != CurrencyType::Money && shownCurrency > 0)
    SetVisible(true);
  OnCurrencyUpdate(shownCurrency);
}

void CurrencyPanelHandler::OnCurrencyUpdateFlow(double change, engine::Vector3 from, std::function<void()> onComplete) {
  engine::Image* image = currencyImage.Get();
  CurrencySystem* system = System();
  const CurrencyData* currency = system ? system->GetCurrency(currencyType_) : nullptr;
  if (!image || !currency) {
    // Nothing to fly to: the change is counted in at once rather than lost.
    if (onComplete) onComplete();
    // The caller's completion runs before the change is counted, the same order as on a landing.
    OnReach(change);
    return;
  }
  CurrencyParticleFlow flow(kFlightSeconds, kFlightStartScale, kFlightSpread, kFlightIconCount, change);
  // The landing outlives this panel if need be: it reaches the wallet, not the panel.
  flow.MoveFromTo(currency->Asset().icon, from, image->GetTransform(), GetTransform(),
                  [done = std::move(onComplete), wallet = engine::Ref<CurrencySystem>(system),
                   type = currencyType_](std::optional<double> amount) {
                    if (done) done();
                    // The currency is looked up again by type on landing, so no raw pointer into
                    // the wallet is held during the flight.
                    CurrencyData* c = wallet ? wallet->GetCurrency(type) : nullptr;
                    if (c && amount) c->RaiseVisibleCurrencyUpdate(*amount, false);
                    // The chime of money arriving, as the icons land.
                    if (amount)
                      if (SoundSystem* sounds = Vantor::FindSystem<SoundSystem>()) sounds->PlayUI(SoundType::CurrencyUpdate);
                  });
}

// Leaves shownCurrency alone: the raised change comes back through the signal and is added there,
// so adding it here as well would count it twice.
void CurrencyPanelHandler::OnReach(std::optional<double> amount) {
  CurrencySystem* system = System();
  CurrencyData* currency = system ? system->GetCurrency(currencyType_) : nullptr;
  if (currency && amount) currency->RaiseVisibleCurrencyUpdate(*amount, false);
}

// Writes the text only; the value passed in is not stored.
void CurrencyPanelHandler::OnCurrencyUpdate(double value) {
  engine::Text* text = currencyText.Get();
  CurrencySystem* system = System();
  const CurrencyData* currency = system ? system->GetCurrency(currencyType_) : nullptr;
  if (text && currency) text->SetText(FormatAmount(currency->Asset(), value));
}

void CurrencyPanelHandler::TurnActiveCurrency(TurnActiveCurrencyEvent& e) {
  if (e.FromCurrency == currencyType_)
    GetSceneObject().SetActive(false);
  else if (e.ToCurrency == currencyType_)
    SetVisible(true);
}

void CurrencyPanelHandler::OnShowPremiumCurrencyEvent(ShowPremiumCurrencyEvent&) { SetVisible(true); }

}  // namespace presswork
