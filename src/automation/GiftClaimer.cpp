/*
 * Plays out a claim as a chain of taps, each followed by running engine frames until the game
 * shows the expected effect or the time is up. Claim opens the shop if needed, finds a free row,
 * taps its button and measures the gift as the rise in skip tickets. No state is kept between
 * calls beyond the engine and the frame step; each step looks the shop up again. When a claim
 * fails with the shop open, it tries to close it before returning.
 */
#include "src/automation/GiftClaimer.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/automation/Finger.h"
#include "src/economy/CurrencySystem.h"
#include "src/offers/marketplace/MarketplaceHomeScreenButton.h"
#include "src/offers/marketplace/MarketplacePopUp.h"

namespace presswork::automation {

namespace {

constexpr const char* kShopButton = "GamePlayWindow/MarketplaceSafeArea/MarketplaceButton";
constexpr const char* kRows = "MarketplacePopUp/Contents/Rows";
// The shop opens and closes with a short animation; longer than this and the tap did nothing.
constexpr double kMostOpenSeconds = 1.5;

// A shop that is closing counts as not open, but one still growing may count, which is why Claim
// also waits for its scale.
MarketplacePopUp* OpenShop() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  MarketplacePopUp* shop = popUps ? popUps->Get<MarketplacePopUp>() : nullptr;
  return shop && shop->IsVisible() && !shop->IsDisappearing() ? shop : nullptr;
}

// Stricter than OpenShop returning null: during the closing animation both say no, so waiting on
// this one lets the animation finish.
bool ShopGone() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  const MarketplacePopUp* shop = popUps ? popUps->Get<MarketplacePopUp>() : nullptr;
  return !shop || (!shop->IsVisible() && !shop->IsAppearing() && !shop->IsDisappearing());
}

double SkipTickets() {
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  const CurrencyData* tickets = wallet ? wallet->GetSkipTicketCurrency() : nullptr;
  return tickets ? tickets->Currency() : 0;
}

// The buy button of the first free row the open shop lists, or an empty path.
std::string FreeRowBuyButton() {
  const engine::SceneObject* rows = FindByPath(kRows);
  if (!rows) return {};
  for (const engine::Transform* row : rows->GetTransform().Children()) {
    const std::string& name = row->GetSceneObject().Name();
    if (name.rfind("FreeRow", 0) == 0 && row->Find("BuyButton")) return std::string(kRows) + "/" + name + "/BuyButton";
  }
  return {};
}

}  // namespace

GiftClaimer::GiftClaimer(engine::Engine& engine, double frameStep) : engine_(engine), frameStep_(frameStep) {}

// FindByPath sees active objects only, so this is false while the button is hidden.
bool GiftClaimer::GiftWaiting() const {
  const engine::SceneObject* button = FindByPath(kShopButton);
  const auto* shop = button ? button->GetComponent<MarketplaceHomeScreenButton>() : nullptr;
  return shop && shop->BadgeShown();
}

// The condition is tested before each frame and once more after the last. With 1.5 seconds and a
// step of 0.5 that makes three frames and up to four tests. The step must be above zero, or the
// time never runs out.
template <class Done>
bool GiftClaimer::WaitFor(double seconds, Done done) {
  for (double t = 0; t < seconds; t += frameStep_) {
    if (done()) return true;
    engine_.Frame(frameStep_);
  }
  return done();
}

// True means only that the touch was delivered; the caller has to wait for its effect. On false no
// frame has run and the reason is in *error.
bool GiftClaimer::TapPath(const std::string& path, std::string* error) {
  const auto point = TouchPointOf(path, error);
  if (!point) return false;
  Tap(engine_, *point, frameStep_);
  return true;
}

// *tickets is written only on Done, and either pointer may be null.
GiftClaimer::Outcome GiftClaimer::Claim(double* tickets, std::string* error) {
  if (!OpenShop()) {
    if (!TapPath(kShopButton, error)) return Outcome::Unreachable;
    if (!WaitFor(kMostOpenSeconds, [] { return OpenShop() != nullptr; })) {
      if (error) *error = std::string(kShopButton) + " was tapped and the shop did not open";
      return Outcome::Missed;
    }
    // It grows into place; a finger waits for it to stand at full size.
    WaitFor(kMostOpenSeconds, [] { return OpenShop() && OpenShop()->GetTransform().LocalScale().x >= 0.999f; });
  }
  const std::string buy = FreeRowBuyButton();
  if (buy.empty()) {
    if (error) *error = "the shop lists no free row though its badge shows";
    CloseShop(nullptr);
    return Outcome::Unreachable;
  }
  const double before = SkipTickets();
  // From here the failure paths pass null to CloseShop, so that its own reason does not replace
  // the one already stored.
  if (!TapPath(buy, error)) {
    CloseShop(nullptr);
    return Outcome::Unreachable;
  }
  // Both must hold: the balance has risen and the shop has finished closing by itself, so a Done
  // leaves no shop in the way of the next tap.
  if (!WaitFor(kMostOpenSeconds, [before] { return SkipTickets() > before && ShopGone(); })) {
    if (error) *error = buy + " was tapped and the gift did not come";
    CloseShop(nullptr);
    return Outcome::Missed;
  }
  if (tickets) *tickets = SkipTickets() - before;
  return Outcome::Done;
}

GiftClaimer::Outcome GiftClaimer::CloseShop(std::string* error) {
  MarketplacePopUp* shop = OpenShop();
  if (!shop) return Outcome::Done;
  const engine::SceneObject& background = shop->GetSceneObject();
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  // Tries a point near the middle of each screen edge; on a 1000 by 2000 screen the first is (500,
  // 1980). Only a point where the shop's own object would take the touch is used, since a child
  // such as a button would do something else. The first such point gets the only tap.
  for (const engine::Vector2 point : std::array<engine::Vector2, 4>{
           engine::Vector2{w * 0.5f, h * 0.99f}, {w * 0.5f, h * 0.01f}, {w * 0.01f, h * 0.5f}, {w * 0.99f, h * 0.5f}}) {
    if (TouchTargetAt(point) != &background) continue;
    Tap(engine_, point, frameStep_);
    if (WaitFor(kMostOpenSeconds, ShopGone)) return Outcome::Done;
    if (error) *error = PathOf(background) + " was tapped beside the shop and it stayed open";
    return Outcome::Missed;
  }
  if (error) *error = PathOf(background) + " is covered everywhere beside the shop";
  return Outcome::Unreachable;
}

}  // namespace presswork::automation
