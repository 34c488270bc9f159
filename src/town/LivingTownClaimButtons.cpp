/*
 * Drives the two tappable claims of a finished building. A population tap counts only while the
 * building is in ConstructionComplete, and the same tap moves it on to Production. The earnings
 * button keeps no amount of its own: its building pushes amount and ring fraction in through Show,
 * and a tap calls back into that building, which pays. Activating the earnings button also starts
 * its pulse through OnEnable, and OnDisable ends it.
 */
#include "src/town/LivingTownClaimButtons.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/town/LivingTownEarningBuilding.h"
#include "src/town/TownEvents.h"

namespace presswork {

LivingTownPopulationClaimButton::LivingTownPopulationClaimButton(LivingTownBuilding* building, engine::Text* text)
    : _livingTownBuilding(building), _text(text) {}

void LivingTownPopulationClaimButton::SetBuilding(LivingTownBuilding* building) { _livingTownBuilding = building; }

void LivingTownPopulationClaimButton::Show(int32_t population) {
  GetSceneObject().SetActive(true);
  if (_text) _text->SetText("CLAIM\n" + std::to_string(population) + "<sprite=5>");
}

void LivingTownPopulationClaimButton::Hide() { GetSceneObject().SetActive(false); }

void LivingTownPopulationClaimButton::Click() {
  LivingTownBuilding* building = _livingTownBuilding.Get();
  // This state check stops a second tap from paying again, since the first one asks the building
  // to leave ConstructionComplete.
  if (!building || building->State() != ConstructionState::ConstructionComplete) return;
  if (CurrencySystem* wallet = Vantor::GetSystem<CurrencySystem>())
    if (CurrencyData* population = wallet->GetPopulationCurrency())
      population->AddCurrency(building->Data().increasePopulationAmount, CurrencySenderType::None);
  building->ChangeState(ConstructionState::Production);
  // Sent last, after the payment and the state change have been made.
  LivingTownPopulationClaimedEvent::Create().Send();
}

LivingTownEarningsClaimButton::LivingTownEarningsClaimButton(const Links& links)
    : _livingTownEarningBuilding(links.earningBuilding),
      _accumulatedEarningText(links.accumulatedEarningText),
      _accumulatedImage(links.accumulatedImage),
      _bgImage(links.bgImage),
      _background(links.background) {}

void LivingTownEarningsClaimButton::SetBuilding(LivingTownEarningBuilding* building) {
  _livingTownEarningBuilding = building;
}

// Looked up on first use and again whenever the Ref is empty. The result can still be null, so
// Show checks it.
CurrencySystem* LivingTownEarningsClaimButton::Currencies() {
  if (!_currencySystem) _currencySystem = Vantor::GetSystem<CurrencySystem>();
  return _currencySystem.Get();
}

std::string LivingTownEarningsClaimButton::CurrencyIconTag(CurrencyType type) {
  switch (type) {
    case CurrencyType::Money: return "<sprite=1>";
    case CurrencyType::Crypto: return "<sprite=3>";
    case CurrencyType::ThirdCurrency: return "<sprite=6>";
    case CurrencyType::FourthCurrency: return "<sprite=7>";
    default: return {};
  }
}

// The fraction goes to the ring as it is: 15 of 60 seconds arrives as 0.25. Show may be called
// repeatedly while the button is already visible.
void LivingTownEarningsClaimButton::Show(float amount, float fraction) {
  GetSceneObject().SetActive(true);
  if (_background) _background->SetActive(true);
  CurrencySystem* wallet = Currencies();
  const std::string icon = wallet ? CurrencyIconTag(wallet->ActiveCurrencyType()) : std::string();
  // Any other active currency leaves the text as it was.
  if (_accumulatedEarningText && !icon.empty())
    _accumulatedEarningText->SetText("CLAIM\n" + FloatExtentions::AbbrivateNum(amount) + icon);
  if (_accumulatedImage) _accumulatedImage->SetFillAmount(fraction);
}

void LivingTownEarningsClaimButton::Hide() {
  GetSceneObject().SetActive(false);
  if (_background) _background->SetActive(false);
}

void LivingTownEarningsClaimButton::Click() {
  LivingTownEarningBuilding* building = _livingTownEarningBuilding.Get();
  if (!building) return;
  // Collecting restarts the accumulation and ticks at once, which calls Show on the building's
  // claim button before the event below goes out.
  building->OnEarningCollect();
  LivingTownEarningsCollectedEvent::Create().Send();
}

void LivingTownEarningsClaimButton::OnEnable() {
  auto& tweens = engine::Engine::Get().Tweens();
  for (engine::Image* image : {_accumulatedImage, _bgImage}) {
    if (!image) continue;
    engine::Transform& t = image->GetTransform();
    // Clearing earlier tweens keeps a single pulse per image. The new one loops without end, one
    // second up to 1.1 and one second back.
    tweens.KillByTarget(t);
    tweens.Scale(t, kPulseScale, kPulseDuration).SetEase(engine::Ease::OutQuad).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void LivingTownEarningsClaimButton::OnDisable() { StopPulse(); }

void LivingTownEarningsClaimButton::StopPulse() {
  // Disabling can happen during shutdown, when the engine is already gone.
  if (!engine::Engine::Exists()) return;
  auto& tweens = engine::Engine::Get().Tweens();
  for (engine::Image* image : {_accumulatedImage, _bgImage})
    if (image) {
      tweens.KillByTarget(image->GetTransform());
      // A killed tween leaves the scale wherever it stood. Without this reset, a stop at 1.06
      // would make the next pulse run between 1.06 and 1.1.
      image->GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

}  // namespace presswork
