#pragma once
// A player that plays by itself, attentive and without adverts: it starts the game with a touch,
// then at each look at the screen (every fraction of a second to a second, drawn from its seed)
// claims what it is offered and buys what it can afford, the currency turn first and otherwise the
// cheapest offer, tapping the world buttons through the input path as a finger would and buying
// menu upgrades by the menu's rules. It reports every event as one JSON line. The game runs on fixed frames, so a seed
// replays exactly.

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

namespace engine {
class Engine;
}

namespace presswork {

class UpgradeWorldUIButton;

class Bot {
 public:
  using Output = std::function<void(const std::string& jsonLine)>;

  Bot(engine::Engine& engine, uint32_t seed, double frameStep, Output out);

  // Plays for this many seconds of game time from wherever the game is.
  void Run(double seconds);

  int Purchases() const { return purchases_; }
  int Turns() const { return turns_; }

 private:
  struct Offer;
  void Frame();
  bool WaitForReady(double maxSeconds);
  void FirstTouch();
  void Look();
  bool Claim();
  void ClaimTown();
  bool BuyWorld(UpgradeWorldUIButton& button, const std::string& what);
  bool BuyMenu(int32_t type);
  void Tap(UpgradeWorldUIButton& button);
  void Minute();
  void Emit(const std::string& json);
  double GameTime() const;

  engine::Engine& engine_;
  std::mt19937 random_;
  double frameStep_;
  Output out_;
  double nextLook_ = 0;
  double nextMinute_ = 60;
  double nextEarningsClaim_ = 0;
  double startGameTime_ = 0;
  double startUtc_ = 0;
  int purchases_ = 0;
  int turns_ = 0;
  int missedTaps_ = 0;
  bool touched_ = false;
  std::map<std::string, double> refused_;  // what -> game time until which it is left alone
};

}  // namespace presswork
