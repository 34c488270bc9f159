/*
 * Drives the game frame by frame and plays it on a random schedule. Run is the loop: it advances
 * frames, and when a look is due Look claims rewards and then makes up to five purchases, each
 * chosen from a fresh scan of the offers. World purchases go through Tap, which itself runs
 * frames, while menu purchases call the upgrade system directly. A world button that does not
 * respond is noted in refused_ and skipped for a while. Timing rests on game time, and each event
 * leaves through Emit.
 */
#include "src/automation/Bot.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/states/GameStates.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/camera/CameraScroll.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/display/OfflineEarningPopUp.h"
#include "src/economy/CurrencySystem.h"
#include "src/production/BandSystem.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/town/LivingTownClaimButtons.h"

namespace presswork {

namespace {

constexpr int kPointer = 0;
constexpr int kMostPurchasesPerLook = 5;
// A player looks at the screen again after this long (seconds, uniform).
constexpr double kLookMin = 0.3;
constexpr double kLookMax = 1.2;
constexpr double kRefusedSeconds = 10;
constexpr double kEarningsClaimSeconds = 30;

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

// A prefix test: "CurrencyTurnStep0" passes, "Band0" does not. Renaming those holders would cost
// the turn its priority in Look.
bool IsTurn(const std::string& what) { return what.rfind("CurrencyTurn", 0) == 0; }

}  // namespace

// One candidate purchase: a world button, or a menu upgrade with menuType at 0 or above. With a
// null button and -1 it means no offer, and the maximal price lets the first real candidate win
// the comparison.
struct Bot::Offer {
  float price = std::numeric_limits<float>::max();
  UpgradeWorldUIButton* button = nullptr;
  int32_t menuType = -1;
  std::string what;
};

Bot::Bot(engine::Engine& engine, uint32_t seed, double frameStep, Output out)
    : engine_(engine), random_(seed), frameStep_(frameStep), out_(std::move(out)) {}

double Bot::GameTime() const { return engine_.GetTime().time; }

void Bot::Emit(const std::string& json) {
  if (out_) out_(json);
}

// Needs startUtc_ and startGameTime_, so Run sets both before the first frame.
void Bot::Frame() {
  engine_.Frame(frameStep_);
  // The wall clock moves with the game clock: the session stands for that much of a player's
  // day, so the town's timers (on the wall clock) keep pace with everything else, and a seed
  // replays exactly however fast the machine runs it.
  engine::Platform& platform = engine_.GetPlatform();
  // Subtracting the current offset from UtcNow gives the machine's own clock, and the new offset
  // is the distance from there to the target. With a start at 1000 and 5 seconds played the target
  // is 1005; if the machine's clock reads 1002, the offset becomes 3.
  const double wall = startUtc_ + (GameTime() - startGameTime_);
  platform.SetClockOffset(wall - (platform.UtcNow() - platform.ClockOffset()));
}

// The limit counts game time, which the frames themselves advance. Run goes on to the first touch
// whether this returns true or false.
bool Bot::WaitForReady(double maxSeconds) {
  const double until = GameTime() + maxSeconds;
  while (GameTime() < until) {
    Frame();
    if (auto* states = Vantor::FindSystem<GameStateSystem>())
      if (states->IsIn<GameReadyState>() || states->IsGamePlaying()) return true;
  }
  return false;
}

void Bot::FirstTouch() {
  const engine::Vector2 centre{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
  // Press and release are queued with a frame between them, so the game sees them as two separate
  // steps; Tap does the same.
  engine::Input::QueuePointerDown(kPointer, centre);
  Frame();
  engine::Input::QueuePointerUp(kPointer, centre);
  Frame();
  touched_ = true;
  Emit(nlohmann::json{{"event", "firstTouch"}, {"time", Round(GameTime(), 1e-3)}}.dump());
}

void Bot::Tap(UpgradeWorldUIButton& button) {
  engine::Camera* camera = engine::Camera::FindWithTag(CameraSystem::kMainCameraTag);
  if (!camera) camera = engine::Camera::Main();
  // Drags it on screen first, as a player would.
  ScrollIntoView(button.GetTransform().Position());
  // Projected only after the scroll, because scrolling changes where the button appears. Without a
  // camera the point is unused, as onScreen is then false.
  const engine::Vector3 p = camera ? camera->WorldToScreenPoint(button.GetTransform().Position()) : engine::Vector3{};
  // A positive z means the point lies in front of the camera; points behind it can also project to
  // coordinates inside the screen.
  const bool onScreen = camera && p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < engine::Screen::Width() &&
                        p.y < engine::Screen::Height();
  if (!onScreen) {
    // A finger cannot reach it; the player would have scrolled there first.
    button.Click();
    return;
  }
  engine::Input::QueuePointerDown(kPointer, {p.x, p.y});
  Frame();
  engine::Input::QueuePointerUp(kPointer, {p.x, p.y});
  Frame();
}

bool Bot::BuyWorld(UpgradeWorldUIButton& button, const std::string& what) {
  CurrencyData* currency = button.PriceCurrency();
  if (!currency) return false;
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  const CurrencyType activeBefore = wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money;
  const double before = currency->Currency();
  const float price = button.Price();
  const int32_t level = button.Level();
  // The purchase may destroy the button during the frames that Tap runs, so from here on it is
  // reached through a checked reference.
  engine::Ref<UpgradeWorldUIButton> ref(&button);
  Tap(button);
  // Success is inferred from its effects. Half the price is the threshold because income may
  // arrive during the tap: with 1000 in hand and a price of 100, a purchase plus 20 of income
  // leaves 920, still under 950. A button that is gone, hidden or has a new level or price counts
  // as bought too. The null test comes first, so a destroyed button is not read.
  bool bought = currency->Currency() < before - 0.5 * price ||
                !ref || !ref->GetSceneObject().ActiveInHierarchy() || ref->Level() != level || ref->Price() != price;
  if (!bought && ref) {
    // The tap did not land (covered or off the surface): press it as the input handler would.
    ++missedTaps_;
    ref->Click();
    bought = currency->Currency() < before - 0.5 * price || !ref->GetSceneObject().ActiveInHierarchy() ||
             ref->Level() != level || ref->Price() != price;
  }
  if (!bought) {
    // Look passes over this name until the time is reached, so that one dead button does not block
    // the other offers.
    refused_[what] = GameTime() + kRefusedSeconds;
    return false;
  }
  ++purchases_;
  Emit(nlohmann::json{{"event", "purchase"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"what", what},
                      {"price", price},
                      {"currency", CurrencyTypeName(currency->currencyType())},
                      {"balance", currency->Currency()}}
           .dump());
  if (IsTurn(what)) {
    // The turn unlocks a second after the tap; wait for it so the next look sees the new floor.
    for (int i = 0; i < static_cast<int>(1.5 / frameStep_) + 1; ++i) Frame();
    const CurrencySystem* after = Vantor::FindSystem<CurrencySystem>();
    // Only a changed active currency counts as a turn; a step that leaves it unchanged stays an
    // ordinary purchase. The type to compare with was read before the tap, since the tap itself
    // can start the change.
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
  MenuUpgradeSystem* menu = Vantor::FindSystem<MenuUpgradeSystem>();
  if (!menu) return false;
  const auto type = static_cast<MenuUpgradeType>(typeValue);
  // Currency and price are read before buying, because afterwards NextPrice would refer to the
  // following level.
  CurrencyData* currency = menu->PaymentCurrency(type);
  const float price = menu->NextPrice(type);
  if (!currency || !menu->BuyUpgrade(type)) return false;
  ++purchases_;
  Emit(nlohmann::json{{"event", "purchase"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"what", "Menu." + std::string(MenuUpgradeTypeName(type))},
                      {"price", price},
                      {"currency", CurrencyTypeName(currency->currencyType())},
                      {"balance", currency->Currency()}}
           .dump());
  return true;
}

void Bot::ClaimTown() {
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  if (!wallet) return;
  // A currency the wallet does not hold counts as 0. No frame runs between the two readings around
  // a click, so their difference is what the click itself brought.
  auto balance = [wallet](CurrencyType type) {
    const CurrencyData* c = wallet->GetCurrency(type);
    return c ? c->Currency() : 0.0;
  };
  // Population, as soon as a building offers it.
  std::vector<LivingTownPopulationClaimButton*> population;
  engine::FindObjectsOfType(population);
  for (LivingTownPopulationClaimButton* button : population) {
    if (!button->IsActiveAndEnabled()) continue;
    const double before = balance(CurrencyType::Population);
    button->Click();
    const double gained = balance(CurrencyType::Population) - before;
    if (gained > 0)
      Emit(nlohmann::json{{"event", "claim"}, {"time", Round(GameTime(), 1e-3)}, {"what", "Population"}, {"amount", gained}}
               .dump());
  }
  // Earnings now and then, as a player passing by the town would.
  if (GameTime() < nextEarningsClaim_) return;
  // The field starts at 0, so the first look claims at once; after that, claims lie at least 30
  // seconds apart.
  nextEarningsClaim_ = GameTime() + kEarningsClaimSeconds;
  std::vector<LivingTownEarningsClaimButton*> earnings;
  engine::FindObjectsOfType(earnings);
  const CurrencyType active = wallet->ActiveCurrencyType();
  for (LivingTownEarningsClaimButton* button : earnings) {
    if (!button->IsActiveAndEnabled()) continue;
    const double gold = balance(CurrencyType::Gold), money = balance(active);
    button->Click();
    const double gainedGold = balance(CurrencyType::Gold) - gold, gainedActive = balance(active) - money;
    if (gainedGold > 0 || gainedActive > 0)
      Emit(nlohmann::json{{"event", "claim"},
                          {"time", Round(GameTime(), 1e-3)},
                          {"what", "Earnings"},
                          {"gold", gainedGold},
                          {std::string(CurrencyTypeName(active)), gainedActive}}
               .dump());
  }
}

// Returns true only when the offline pop-up was visible and claimed; the town's claims do not
// affect the result.
bool Bot::Claim() {
  ClaimTown();
  // The offline earnings: the plain claim (this player watches no adverts).
  PopUpSystem* popUps = Vantor::FindSystem<PopUpSystem>();
  OfflineEarningPopUp* offline = popUps ? popUps->Get<OfflineEarningPopUp>() : nullptr;
  if (!offline || !offline->IsVisible()) return false;
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  const CurrencyData* active = wallet ? wallet->ActiveCurrencyData() : nullptr;
  const double before = active ? active->Currency() : 0;
  offline->ClaimButton();
  Emit(nlohmann::json{{"event", "claim"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"what", "OfflineEarning"},
                      {"amount", active ? active->Currency() - before : 0}}
           .dump());
  return true;
}

void Bot::Look() {
  Claim();
  // Offers are collected anew for each purchase, since the last one changed balances and prices
  // and may have removed buttons.
  for (int n = 0; n < kMostPurchasesPerLook; ++n) {
    const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
    if (!wallet) return;
    const CurrencyType active = wallet->ActiveCurrencyType();
    // The cheapest affordable offer per price currency; the turn before anything else.
    Offer turn, cheapestActive, cheapestOther;
    std::vector<UpgradeWorldUIButton*> buttons;
    engine::FindObjectsOfType(buttons);
    for (UpgradeWorldUIButton* button : buttons) {
      if (!button->IsActiveAndEnabled() || !button->IsBuyable() || !button->clickAction) continue;
      CurrencyData* currency = button->PriceCurrency();
      if (!currency || currency->Currency() < button->Price()) continue;
      Offer o{button->Price(), button, -1, WhatOf(*button)};
      // A button that took no tap (a step of the guided session not reached yet) is left
      // alone for a while, as a player would.
      if (auto it = refused_.find(o.what); it != refused_.end() && it->second > GameTime()) continue;
      if (IsTurn(o.what)) turn = o;
      else if (currency->currencyType() == active && o.price < cheapestActive.price) cheapestActive = o;
      else if (currency->currencyType() != active && o.price < cheapestOther.price) cheapestOther = o;
    }
    // Menu upgrades compete in the same two groups. The comparison is strict, so at an equal price
    // the world button found earlier stays chosen.
    if (MenuUpgradeSystem* menu = Vantor::FindSystem<MenuUpgradeSystem>())
      for (MenuUpgradeType type : kLeveledMenuUpgrades) {
        if (menu->IsAtMaximum(type)) continue;
        CurrencyData* currency = menu->PaymentCurrency(type);
        const float price = menu->NextPrice(type);
        if (!currency || currency->Currency() < price) continue;
        Offer o{price, nullptr, static_cast<int32_t>(type), {}};
        if (currency->currencyType() == active && price < cheapestActive.price) cheapestActive = o;
        else if (currency->currencyType() != active && price < cheapestOther.price) cheapestOther = o;
      }
    const Offer* pick = turn.button ? &turn : cheapestActive.button || cheapestActive.menuType >= 0 ? &cheapestActive
                                          : cheapestOther.button || cheapestOther.menuType >= 0   ? &cheapestOther
                                                                                                  : nullptr;
    if (!pick) return;
    const bool bought = pick->button ? BuyWorld(*pick->button, pick->what) : BuyMenu(pick->menuType);
    // A failed purchase ends the look; the next one starts with the refused button left out.
    if (!bought) return;
  }
}

// Currencies missing from the wallet are left out of the balances, and the rates appear only while
// a per-second panel is found.
void Bot::Minute() {
  nlohmann::json summary{{"event", "minute"}, {"time", Round(GameTime(), 1e-3)}, {"purchases", purchases_}};
  if (const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>()) {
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
  startUtc_ = engine_.GetPlatform().UtcNow();
  // Fixed before the wait and the first touch, so both are part of the requested time.
  const double end = start + seconds;
  Emit(nlohmann::json{{"event", "start"}, {"time", Round(start, 1e-3)}}.dump());
  // The flag outlives the call: a second Run on the same bot goes straight to playing.
  if (!touched_) {
    WaitForReady(10);
    FirstTouch();
  }
  std::uniform_real_distribution<double> look(kLookMin, kLookMax);
  nextLook_ = GameTime() + look(random_);
  nextMinute_ = start + 60;
  while (GameTime() < end) {
    Frame();
    if (GameTime() >= nextLook_) {
      Look();
      // Drawn from the time after the look, which may itself have run many frames, whereas the
      // minute mark moves by a fixed 60: a start at 12 reports at about 72, 132 and so on.
      nextLook_ = GameTime() + look(random_);
    }
    if (GameTime() >= nextMinute_) {
      Minute();
      nextMinute_ += 60;
    }
  }
  Emit(nlohmann::json{{"event", "end"},
                      {"time", Round(GameTime(), 1e-3)},
                      {"purchases", purchases_},
                      {"turns", turns_},
                      {"missedTaps", missedTaps_}}
           .dump());
}

}  // namespace presswork
