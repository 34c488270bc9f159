#include "src/automation/Bot.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/Camera.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/states/GameStates.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/automation/Finger.h"
#include "src/automation/Interactive.h"
#include "src/automation/SdkReport.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/display/OfflineEarningPopUp.h"
#include "src/display/RateUsPopUp.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/BandSystem.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/town/LivingTownClaimButtons.h"
#include "src/tutorial/TutorialHandElement.h"
#include "src/warehouse/Construction.h"

namespace presswork {

namespace {

constexpr int kMostPurchasesPerLook = 5;
// A player looks at the screen again after this long (seconds, uniform).
constexpr double kLookMin = 0.3;
constexpr double kLookMax = 1.2;
// What a touch could not get is left alone this long before it is tried again.
constexpr double kLeftAloneSeconds = 10;
// A town earning building fills its income ring in a minute; the player passes by that often.
constexpr double kEarningsClaimSeconds = 60;
// A button still moving after this long is tapped where it is.
constexpr double kMostStillSeconds = 0.5;
// A tap's effect shows within this many frames after the release.
constexpr int kEffectFrames = 2;

// Rounds to the nearest multiple of the unit: 12.34567 with 1e-3 becomes 12.346, which keeps the
// times in the output short.
double Round(double v, double unit) { return std::round(v / unit) * unit; }

// The holder of a buy button names what it buys ("Press3Print1Upgrade", "Band0", "CurrencyTurnStep0").
std::string WhatOf(const UpgradeWorldUIButton& button) {
  // The result is both the reported name and the key in refused_, so it should tell buttons apart.
  // An "UnlockButton" holder under "House" gives "House/UnlockButton"; a button without a parent
  // gives its own name.
  const engine::Transform* parent = button.GetTransform().Parent();
  if (!parent) return button.GetSceneObject().Name();
  const std::string& name = parent->GetSceneObject().Name();
  // The town's buttons are named after their role; their building names them.
  const engine::Transform* owner = parent->Parent();
  if (name == "UnlockButton" && owner) return owner->GetSceneObject().Name() + "/" + name;
  return name;
}

// The town building a claim button belongs to ("ModernHouse1/Population").
std::string ClaimWhat(const engine::SceneObject& button, const char* kind) {
  for (const engine::Transform* t = &button.GetTransform(); t && t->Parent(); t = t->Parent())
    if (t->Parent()->GetSceneObject().Name() == "Buildings") return t->GetSceneObject().Name() + "/" + kind;
  return std::string(kind);
}

// A prefix test: "CurrencyTurnStep0" passes, "Band0" does not. Renaming those holders would cost
// the turn its priority in Look.
bool IsTurn(const std::string& what) { return what.rfind("CurrencyTurn", 0) == 0; }

const CurrencySystem* Wallet() { return Vantor::FindSystem<CurrencySystem>(); }

double Balance(CurrencyType type) {
  const CurrencySystem* wallet = Wallet();
  const CurrencyData* c = wallet ? wallet->GetCurrency(type) : nullptr;
  return c ? c->Currency() : 0.0;
}

// The player sees the view follow a drag or not: a guided step can hold it.
bool ViewIsFree() {
  const LevelCameraTarget* target = engine::FindObjectOfType<LevelCameraTarget>();
  return target && target->AllowMovement();
}

// Shown while the guided session points at something.
engine::SceneObject* GuidedTarget() {
  const TutorialHandElement* hand = engine::FindObjectOfType<TutorialHandElement>();
  engine::Transform* target = hand && hand->IsHandShown() ? hand->Target() : nullptr;
  return target && target->GetSceneObject().ActiveInHierarchy() ? &target->GetSceneObject() : nullptr;
}

// While a guided step holds the view, only what shows now can be had; the rest waits without
// counting against it.
bool WithinReachOrViewFree(const engine::SceneObject& object) {
  return ViewIsFree() || automation::TouchPointOf(object, automation::PathOf(object), nullptr);
}

OfflineEarningPopUp* ShownOfflinePopUp() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  OfflineEarningPopUp* offline = popUps ? popUps->Get<OfflineEarningPopUp>() : nullptr;
  return offline && offline->IsVisible() && !offline->IsDisappearing() ? offline : nullptr;
}

}  // namespace

struct Bot::Offer {
  float price = std::numeric_limits<float>::max();
  UpgradeWorldUIButton* button = nullptr;
  int32_t menuType = -1;
  std::string what;
  bool Any() const { return button || menuType >= 0; }
};

Bot::Bot(engine::Engine& engine, uint32_t seed, double frameStep, Output out)
    : engine_(engine), random_(seed), frameStep_(frameStep), out_(std::move(out)), view_(engine, frameStep),
      menu_(engine, frameStep), gifts_(engine, frameStep),
      adverts_(engine, frameStep, [this](const nlohmann::json& line) { Emit(line.dump()); }) {}

double Bot::GameTime() const { return engine_.GetTime().time; }

void Bot::Emit(const std::string& json) {
  if (out_) out_(json);
}

void Bot::AfterFrame() {
  if (GameTime() >= nextMinute_) {
    Minute();
    nextMinute_ += 60;
  }
}

bool Bot::WaitForReady(double maxSeconds) {
  const double until = GameTime() + maxSeconds;
  while (GameTime() < until) {
    engine_.Frame(frameStep_);
    // A new player agrees to the consent first, with a touch like any other.
    if (automation::TapConsentAgree(engine_, frameStep_))
      Emit(nlohmann::json{{"event", "consent"}, {"time", Round(GameTime(), 1e-3)}}.dump());
    // Ready once the level waits for its first touch and no loading screen covers it: a touch on
    // the loading screen is lost.
    if (adverts_.AdvertUp()) adverts_.WatchAdvert();
    if (auto* states = Vantor::FindSystem<GameStateSystem>())
      if ((states->IsIn<GameReadyState>() || states->IsGamePlaying()) && automation::LevelTakesTouches()) return true;
  }
  return false;
}

void Bot::FirstTouch() {
  automation::Tap(engine_, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}, frameStep_);
  touched_ = true;
  Emit(nlohmann::json{{"event", "firstTouch"}, {"time", Round(GameTime(), 1e-3)}}.dump());
}

bool Bot::StandsStill(const engine::SceneObject& object) {
  std::optional<engine::Rect> last = automation::ScreenRectOf(object);
  for (double waited = 0; waited <= kMostStillSeconds; waited += frameStep_) {
    engine_.Frame(frameStep_);
    const std::optional<engine::Rect> now = automation::ScreenRectOf(object);
    const bool still = now && last && std::abs(now->x - last->x) < 0.5f && std::abs(now->y - last->y) < 0.5f &&
                       std::abs(now->width - last->width) < 0.5f && std::abs(now->height - last->height) < 0.5f;
    if (still) return waited == 0;
    last = now;
  }
  return false;
}

template <class Happened>
Bot::Touch Bot::TouchObject(const engine::SceneObject& object, Happened happened, std::string* why) {
  std::optional<engine::Vector2> point = view_.Reach(object, ViewIsFree(), why);
  if (!point) return Touch::Unreachable;
  // A button that is still popping up or sliding in is waited for, as an eye waits for it.
  if (!StandsStill(object)) point = view_.Reach(object, false, why);
  if (!point) return Touch::Unreachable;
  automation::Tap(engine_, *point, frameStep_);
  for (int i = 0; i < kEffectFrames && !happened(); ++i) engine_.Frame(frameStep_);
  if (happened()) return Touch::Done;
  if (why) *why = "the tap at (" + std::to_string(std::lround(point->x)) + ", " + std::to_string(std::lround(point->y)) +
                  ") had no effect";
  return Touch::Missed;
}

void Bot::Failed(const std::string& what, Touch touch, const std::string& reason) {
  if (touch == Touch::Missed) ++missedTaps_;
  leftAlone_[what] = GameTime() + kLeftAloneSeconds;
  Trouble& trouble = troubles_.try_emplace(what, Trouble{GameTime(), false}).first->second;
  if (trouble.reported || GameTime() - trouble.since < kStuckSeconds) return;
  trouble.reported = true;
  ++stuckReports_;
  Emit(nlohmann::json{{"event", "stuck"}, {"time", Round(GameTime(), 1e-3)}, {"what", what}, {"reason", reason}}.dump());
}

void Bot::Succeeded(const std::string& what) {
  troubles_.erase(what);
  leftAlone_.erase(what);
}

bool Bot::LeftAlone(const std::string& what) const {
  const auto it = leftAlone_.find(what);
  return it != leftAlone_.end() && it->second > GameTime();
}

bool Bot::BuyWorld(UpgradeWorldUIButton& button, const std::string& what) {
  CurrencyData* currency = button.PriceCurrency();
  if (!currency) return false;
  const CurrencySystem* wallet = Wallet();
  const CurrencyType activeBefore = wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money;
  const double before = currency->Currency();
  const float price = button.Price();
  const int32_t level = button.Level();
  const engine::Ref<UpgradeWorldUIButton> ref(&button);
  std::string why;
  const Touch touch = TouchObject(
      button.GetSceneObject(),
      [&] {
        // A turn's button is paid for as the floor turns, a moment after the currency does.
        const CurrencySystem* now = Wallet();
        return (now && now->ActiveCurrencyType() != activeBefore) || currency->Currency() < before - 0.5 * price ||
               !ref || !ref->GetSceneObject().ActiveInHierarchy() || ref->Level() != level || ref->Price() != price;
      },
      &why);
  if (touch != Touch::Done) {
    Failed(what, touch, why);
    return false;
  }
  Succeeded(what);
  ++purchases_;
  Emit(nlohmann::json{{"event", "purchase"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"what", what},
                      {"price", price},
                      {"currency", CurrencyTypeName(currency->currencyType())},
                      {"balance", currency->Currency()}}
           .dump());
  if (IsTurn(what)) {
    // The turn unlocks a second after the tap, later when an advert comes first; wait for it so
    // the next look sees the new floor (sitting through the advert the new floor may bring).
    const auto turned = [&] { return Wallet() && Wallet()->ActiveCurrencyType() != activeBefore; };
    for (const double until = GameTime() + kMostTurnSeconds, settled = GameTime() + 1.5;
         GameTime() < settled || (!turned() && GameTime() < until);) {
      engine_.Frame(frameStep_);
      if (adverts_.AdvertUp()) adverts_.WatchAdvert();
    }
    const CurrencySystem* after = Wallet();
    if (after && after->ActiveCurrencyType() != activeBefore) {
      ++turns_;
      Emit(nlohmann::json{{"event", "turn"},
                          {"time", Round(GameTime(), 1e-3)},
                          {"from", CurrencyTypeName(activeBefore)},
                          {"to", CurrencyTypeName(after->ActiveCurrencyType())}}
               .dump());
    }
  }
  return true;
}

bool Bot::BuyMenu(int32_t typeValue) {
  MenuUpgradeSystem* upgrades = Vantor::FindSystem<MenuUpgradeSystem>();
  if (!upgrades) return false;
  const auto type = static_cast<MenuUpgradeType>(typeValue);
  const std::string what = "Menu." + std::string(MenuUpgradeTypeName(type));
  CurrencyData* currency = upgrades->PaymentCurrency(type);
  const float price = upgrades->NextPrice(type);
  std::string why;
  const automation::MenuShopper::Outcome outcome = menu_.Buy(type, &why);
  if (outcome != automation::MenuShopper::Outcome::Done) {
    Failed(what, outcome == automation::MenuShopper::Outcome::Missed ? Touch::Missed : Touch::Unreachable, why);
    return false;
  }
  Succeeded(what);
  ++purchases_;
  Emit(nlohmann::json{{"event", "purchase"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"what", what},
                      {"price", price},
                      {"currency", currency ? CurrencyTypeName(currency->currencyType()) : ""},
                      {"balance", currency ? currency->Currency() : 0.0}}
           .dump());
  return true;
}

void Bot::CloseMenu() {
  if (!menu_.IsOpen()) return;
  std::string why;
  const automation::MenuShopper::Outcome outcome = menu_.Close(&why);
  if (outcome == automation::MenuShopper::Outcome::Done) {
    Succeeded("Menu.Close");
    return;
  }
  Failed("Menu.Close", outcome == automation::MenuShopper::Outcome::Missed ? Touch::Missed : Touch::Unreachable, why);
}

template <class Happened>
bool Bot::TapToClaim(const engine::SceneObject& button, const std::string& what, Happened happened) {
  std::string why;
  const Touch touch = TouchObject(button, happened, &why);
  if (touch != Touch::Done) {
    Failed(what, touch, why);
    return false;
  }
  Succeeded(what);
  return true;
}

bool Bot::ClaimPopulation(LivingTownPopulationClaimButton& button) {
  const std::string what = ClaimWhat(button.GetSceneObject(), "Population");
  if (LeftAlone(what)) return false;
  const double before = Balance(CurrencyType::Population);
  const engine::Ref<LivingTownPopulationClaimButton> ref(&button);
  if (!TapToClaim(button.GetSceneObject(), what,
                  [&] { return Balance(CurrencyType::Population) > before || !ref || !ref->IsActiveAndEnabled(); }))
    return false;
  Emit(nlohmann::json{{"event", "claim"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"what", "Population"},
                      {"amount", Balance(CurrencyType::Population) - before}}
           .dump());
  return true;
}

bool Bot::ClaimEarnings(LivingTownEarningsClaimButton& button) {
  const std::string what = ClaimWhat(button.GetSceneObject(), "Earnings");
  if (LeftAlone(what)) return false;
  const CurrencySystem* wallet = Wallet();
  if (!wallet) return false;
  const CurrencyType active = wallet->ActiveCurrencyType();
  const double gold = Balance(CurrencyType::Gold), money = Balance(active);
  const engine::Ref<LivingTownEarningsClaimButton> ref(&button);
  if (!TapToClaim(button.GetSceneObject(), what, [&] {
        return Balance(CurrencyType::Gold) > gold || Balance(active) > money || !ref || !ref->IsActiveAndEnabled();
      }))
    return false;
  Emit(nlohmann::json{{"event", "claim"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"what", "Earnings"},
                      {"gold", Balance(CurrencyType::Gold) - gold},
                      {std::string(CurrencyTypeName(active)), Balance(active) - money}}
           .dump());
  return true;
}

void Bot::ClaimTown() {
  // Population, as soon as a building offers it.
  std::vector<LivingTownPopulationClaimButton*> population;
  engine::FindObjectsOfType(population);
  for (LivingTownPopulationClaimButton* button : population)
    if (button->IsActiveAndEnabled() && WithinReachOrViewFree(button->GetSceneObject())) ClaimPopulation(*button);
  // Earnings once the rings have filled, as a player passing by the town would.
  if (GameTime() < nextEarningsClaim_) return;
  std::vector<LivingTownEarningsClaimButton*> earnings;
  engine::FindObjectsOfType(earnings);
  bool any = false;
  for (LivingTownEarningsClaimButton* button : earnings)
    if (button->IsActiveAndEnabled() && WithinReachOrViewFree(button->GetSceneObject()))
      any = ClaimEarnings(*button) || any;
  if (any || earnings.empty()) nextEarningsClaim_ = GameTime() + kEarningsClaimSeconds;
}

void Bot::ClaimWarehouse() {
  std::vector<ConstructionTrophyClaimButton*> claims;
  engine::FindObjectsOfType(claims);
  for (ConstructionTrophyClaimButton* button : claims) {
    if (!button->IsActiveAndEnabled() || !WithinReachOrViewFree(button->GetSceneObject())) continue;
    const engine::Transform* site = button->GetTransform().Parent();
    const std::string what = (site ? site->GetSceneObject().Name() : std::string("Construction")) + "/Trophy";
    if (LeftAlone(what)) continue;
    const double before = Balance(CurrencyType::Trophy);
    const engine::Ref<ConstructionTrophyClaimButton> ref(button);
    if (!TapToClaim(button->GetSceneObject(), what,
                    [&] { return Balance(CurrencyType::Trophy) > before || !ref || !ref->IsActiveAndEnabled(); }))
      continue;
    ++trophyClaims_;
    Emit(nlohmann::json{{"event", "claim"},
                        {"time", Round(GameTime(), 1e-3)},
                        {"what", "Trophy"},
                        {"site", what},
                        {"amount", Balance(CurrencyType::Trophy) - before}}
             .dump());
  }
}

void Bot::ClaimOffline() {
  // The plain claim: this player watches no adverts.
  OfflineEarningPopUp* offline = ShownOfflinePopUp();
  if (!offline) return;
  const engine::Transform* contents = offline->GetTransform().Find("Contents");
  const engine::Transform* claim = contents ? contents->Find("ClaimButton") : nullptr;
  const std::string what = "OfflineEarning";
  if (!claim) {
    Failed(what, Touch::Unreachable, automation::PathOf(offline->GetSceneObject()) + " shows no claim button");
    return;
  }
  const CurrencySystem* wallet = Wallet();
  const CurrencyType active = wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money;
  const double before = Balance(active);
  std::string why;
  const Touch touch =
      TouchObject(claim->GetSceneObject(), [&] { return Balance(active) > before || !ShownOfflinePopUp(); }, &why);
  if (touch != Touch::Done) {
    Failed(what, touch, why);
    return;
  }
  Succeeded(what);
  Emit(nlohmann::json{{"event", "claim"}, {"time", Round(GameTime(), 1e-3)}, {"what", what}, {"amount", Balance(active) - before}}
           .dump());
}

// The shop's free gift, as soon as its badge says one waits.
void Bot::ClaimFreeGift() {
  const std::string what = "FreeSkipTicket";
  if (!gifts_.GiftWaiting() || LeftAlone(what)) return;
  double tickets = 0;
  std::string why;
  const automation::GiftClaimer::Outcome outcome = gifts_.Claim(&tickets, &why);
  if (outcome != automation::GiftClaimer::Outcome::Done) {
    Failed(what, outcome == automation::GiftClaimer::Outcome::Missed ? Touch::Missed : Touch::Unreachable, why);
    return;
  }
  Succeeded(what);
  Emit(nlohmann::json{{"event", "claim"}, {"time", Round(GameTime(), 1e-3)}, {"what", what}, {"amount", tickets}}.dump());
}

// The rating window asks for a store review; the bot answers Later as most players do.
void Bot::AnswerRatingRequest() {
  const PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  const RateUsPopUp* rating = popUps ? popUps->Get<RateUsPopUp>() : nullptr;
  if (!rating || !rating->IsVisible() || rating->IsDisappearing()) return;
  const engine::Transform* contents = rating->GetTransform().Find("Contents");
  const engine::Transform* later = contents ? contents->Find("LaterButton") : nullptr;
  const std::string what = "RateUsLater";
  if (!later) {
    Failed(what, Touch::Unreachable, automation::PathOf(rating->GetSceneObject()) + " shows no Later button");
    return;
  }
  const engine::Ref<RateUsPopUp> ref(const_cast<RateUsPopUp*>(rating));
  std::string why;
  const Touch touch = TouchObject(later->GetSceneObject(), [&] { return !ref || ref->IsDisappearing(); }, &why);
  if (touch != Touch::Done) {
    Failed(what, touch, why);
    return;
  }
  Succeeded(what);
}

// The guided hand shows what to do next; what it points at comes first when it can be done.
// A hand over something that takes no tap is a hint the player cannot follow, so the look goes
// on with whatever else it can reach.
void Bot::FollowGuidedHand() {
  engine::SceneObject* target = GuidedTarget();
  if (!target) return;
  if (auto* button = target->GetComponentInChildren<UpgradeWorldUIButton>()) {
    CurrencyData* currency = button->PriceCurrency();
    const std::string what = WhatOf(*button);
    if (button->IsBuyable() && button->clickAction && currency && currency->Currency() >= button->Price() &&
        !LeftAlone(what))
      BuyWorld(*button, what);
  } else if (auto* population = target->GetComponentInChildren<LivingTownPopulationClaimButton>()) {
    ClaimPopulation(*population);
  } else if (auto* earnings = target->GetComponentInChildren<LivingTownEarningsClaimButton>()) {
    ClaimEarnings(*earnings);
  }
}

bool Bot::Buy(const Offer& offer) {
  if (offer.button) {
    CloseMenu();
    return BuyWorld(*offer.button, offer.what);
  }
  return BuyMenu(offer.menuType);
}

void Bot::Look() {
  adverts_.TakeOffers();
  ClaimOffline();
  ClaimFreeGift();
  AnswerRatingRequest();
  FollowGuidedHand();
  CloseMenu();
  ClaimTown();
  ClaimWarehouse();
  for (int n = 0; n < kMostPurchasesPerLook; ++n) {
    const CurrencySystem* wallet = Wallet();
    if (!wallet) break;
    const CurrencyType active = wallet->ActiveCurrencyType();
    // The cheapest affordable offer per price currency; the turn before anything else.
    Offer turn, cheapestActive, cheapestOther;
    const auto consider = [&](Offer o, CurrencyType currency) {
      if (IsTurn(o.what)) turn = std::move(o);
      else if (currency == active && o.price < cheapestActive.price) cheapestActive = std::move(o);
      else if (currency != active && o.price < cheapestOther.price) cheapestOther = std::move(o);
    };
    std::vector<UpgradeWorldUIButton*> buttons;
    engine::FindObjectsOfType(buttons);
    for (UpgradeWorldUIButton* button : buttons) {
      if (!button->IsActiveAndEnabled() || !button->IsBuyable() || !button->clickAction) continue;
      CurrencyData* currency = button->PriceCurrency();
      if (!currency || currency->Currency() < button->Price()) continue;
      Offer o{button->Price(), button, -1, WhatOf(*button)};
      if (!LeftAlone(o.what) && WithinReachOrViewFree(button->GetSceneObject()))
        consider(std::move(o), currency->currencyType());
    }
    if (MenuUpgradeSystem* upgrades = Vantor::FindSystem<MenuUpgradeSystem>())
      for (MenuUpgradeType type : kLeveledMenuUpgrades) {
        if (!MenuUpgradeSystem::IsListed(type) || upgrades->IsAtMaximum(type)) continue;
        CurrencyData* currency = upgrades->PaymentCurrency(type);
        const float price = upgrades->NextPrice(type);
        if (!currency || currency->Currency() < price) continue;
        Offer o{price, nullptr, static_cast<int32_t>(type), "Menu." + std::string(MenuUpgradeTypeName(type))};
        if (!LeftAlone(o.what)) consider(std::move(o), currency->currencyType());
      }
    const Offer* pick = turn.Any() ? &turn : cheapestActive.Any() ? &cheapestActive : cheapestOther.Any() ? &cheapestOther : nullptr;
    if (!pick || !Buy(*pick)) break;
  }
  CloseMenu();
}

void Bot::Minute() {
  nlohmann::json summary{{"event", "minute"}, {"time", Round(GameTime(), 1e-3)}, {"purchases", purchases_}};
  if (const CurrencySystem* wallet = Wallet()) {
    summary["activeCurrency"] = CurrencyTypeName(wallet->ActiveCurrencyType());
    nlohmann::json balances = nlohmann::json::object();
    for (CurrencyType type : {CurrencyType::Money, CurrencyType::Gold, CurrencyType::Crypto, CurrencyType::ThirdCurrency,
                              CurrencyType::FourthCurrency})
      if (const CurrencyData* c = wallet->GetCurrency(type)) balances[std::string(CurrencyTypeName(type))] = c->Currency();
    summary["balances"] = std::move(balances);
  }
  if (const auto* panel = engine::FindObjectOfType<CurrencyPerSecondPanel>()) {
    const CurrencyPerSecondPanel::Rates& r = panel->LastRates();
    summary["perSecond"] = {{"Money", r.money}, {"Gold", r.gold}, {"Crypto", r.crypto}, {"ThirdCurrency", r.third},
                            {"FourthCurrency", r.fourth}};
  }
  if (const BandSystem* bands = Vantor::FindSystem<BandSystem>()) summary["bands"] = bands->MoneyRollCount;
  Emit(summary.dump());
}

void Bot::Run(double seconds) {
  const double start = GameTime();
  startGameTime_ = start;
  // From a whole second: the town counts whole seconds, so a fraction would shift its steps
  // from one run to the next.
  startUtc_ = std::floor(engine_.GetPlatform().UtcNow());
  nextMinute_ = start + 60;
  // The wall clock moves with the game clock on every frame, the finger's too: the session stands
  // for that much of a player's day, so the town's timers (on the wall clock) keep pace with
  // everything else, and a seed replays exactly however fast the machine runs it.
  const auto clock = engine_.preUpdate.Connect([this] {
    engine::Platform& platform = engine_.GetPlatform();
    const double wall = startUtc_ + (GameTime() - startGameTime_);
    // A pinned clock also stands still between the reads within a frame.
    if (auto* headless = dynamic_cast<engine::HeadlessPlatform*>(&platform))
      headless->FixClock(wall - platform.ClockOffset());
    else
      platform.SetClockOffset(wall - (platform.UtcNow() - platform.ClockOffset()));
  });
  const auto minutes = engine_.postFrame.Connect([this] { AfterFrame(); });
  const double end = start + seconds;
  Emit(nlohmann::json{{"event", "start"}, {"time", Round(start, 1e-3)}}.dump());
  if (!touched_) {
    WaitForReady(10);
    FirstTouch();
  }
  std::uniform_real_distribution<double> look(kLookMin, kLookMax);
  double nextLook = GameTime() + look(random_);
  while (GameTime() < end) {
    engine_.Frame(frameStep_);
    // The game's time stands still under an advert: it is watched and closed.
    if (adverts_.AdvertUp()) adverts_.WatchAdvert();
    if (GameTime() >= nextLook) {
      Look();
      nextLook = GameTime() + look(random_);
    }
  }
  engine_.preUpdate.Disconnect(clock);
  engine_.postFrame.Disconnect(minutes);
  Emit(nlohmann::json{{"event", "end"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"purchases", purchases_},
                      {"turns", turns_},
                      {"missedTaps", missedTaps_},
                      {"drags", view_.DragsMade()},
                      {"trophyClaims", trophyClaims_},
                      {"stuck", stuckReports_},
                      {"adverts", adverts_.Adverts()}}
           .dump());
}

}  // namespace presswork
