#pragma once
// A player that plays by itself, attentive, with a finger only; it watches the adverts the game
// offers (AdvertPlayer). It starts
// the game with a touch, then at each look at the screen (every fraction of a second to a
// second, drawn from its seed) follows the guided hand while it shows, claims what it is offered
// and buys what it can afford: the currency turn first, otherwise the cheapest offer. It taps
// points on the screen, drags the view to what it wants (it remembers where the factory's and the
// town's parts are, as a player knows the layout) and buys menu upgrades through the menu's own
// buttons. Whatever it can afford and cannot get by touch for a minute it reports as stuck, and
// it goes on with other things. It reports every event as one JSON line. The game runs on fixed
// frames, so a seed replays exactly.

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "src/automation/GiftClaimer.h"
#include "src/automation/AdvertPlayer.h"
#include "src/automation/MenuShopper.h"
#include "src/automation/ViewDragger.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace presswork {

class LivingTownEarningsClaimButton;
class LivingTownPopulationClaimButton;
class UpgradeWorldUIButton;

class Bot {
 public:
  using Output = std::function<void(const std::string& jsonLine)>;

  // A purchase or claim that fails by touch this long is reported as stuck (game seconds).
  static constexpr double kStuckSeconds = 60;
  // The longest the floor takes to turn to the next currency after its button is bought.
  static constexpr double kMostTurnSeconds = 10;

  Bot(engine::Engine& engine, uint32_t seed, double frameStep, Output out);

  // Plays for this many seconds of game time from wherever the game is.
  void Run(double seconds);

  int Purchases() const { return purchases_; }
  int Turns() const { return turns_; }
  int MissedTaps() const { return missedTaps_; }
  int StuckReports() const { return stuckReports_; }
  int TrophyClaims() const { return trophyClaims_; }

 private:
  struct Offer;
  enum class Touch { Done, Missed, Unreachable };

  void AfterFrame();
  bool WaitForReady(double maxSeconds);
  void FirstTouch();
  void Look();
  void FollowGuidedHand();
  void ClaimOffline();
  // The rating window: this player answers Later.
  void AnswerRatingRequest();
  void ClaimTown();
  void ClaimFreeGift();
  // The trophies of every finished warehouse site within reach.
  void ClaimWarehouse();
  bool ClaimPopulation(LivingTownPopulationClaimButton& button);
  bool ClaimEarnings(LivingTownEarningsClaimButton& button);
  bool Buy(const Offer& offer);
  bool BuyWorld(UpgradeWorldUIButton& button, const std::string& what);
  bool BuyMenu(int32_t type);
  void CloseMenu();
  // Whether the object stood still on the screen over the next frame; otherwise it is waited
  // for (a little) until it does.
  bool StandsStill(const engine::SceneObject& object);
  // Brings the object within reach (dragging the view while it is free), taps it, and tells
  // whether the tap had its effect; the reason in *why otherwise.
  template <class Happened>
  Touch TouchObject(const engine::SceneObject& object, Happened happened, std::string* why);
  // Counts a failed attempt at what, and reports it once it has failed for kStuckSeconds.
  void Failed(const std::string& what, Touch touch, const std::string& reason);
  // A town claim: TouchObject, counted as failed or done under what.
  template <class Happened>
  bool TapToClaim(const engine::SceneObject& button, const std::string& what, Happened happened);
  void Succeeded(const std::string& what);
  bool LeftAlone(const std::string& what) const;
  void Minute();
  void Emit(const std::string& json);
  double GameTime() const;

  struct Trouble {
    double since = 0;
    bool reported = false;
  };

  engine::Engine& engine_;
  std::mt19937 random_;
  double frameStep_;
  Output out_;
  automation::ViewDragger view_;
  automation::MenuShopper menu_;
  automation::GiftClaimer gifts_;
  automation::AdvertPlayer adverts_;
  double nextMinute_ = 60;
  double nextEarningsClaim_ = 0;
  double startGameTime_ = 0;
  double startUtc_ = 0;
  int purchases_ = 0;
  int turns_ = 0;
  int missedTaps_ = 0;
  int stuckReports_ = 0;
  int trophyClaims_ = 0;
  bool touched_ = false;
  std::map<std::string, double> leftAlone_;  // what -> game time until which it is left alone
  std::map<std::string, Trouble> troubles_;  // what -> since when it fails by touch
};

}  // namespace presswork
