#pragma once
// The bot's eye and finger for adverts and offers, as a player who watches the adverts the game
// offers: it claims the offer pop-ups (the free speed run, the speed and income offers), taps
// the HUD offer buttons while they can be tapped, and sits through every advert that comes up,
// closing it with its own button once the countdown has run out. One `advert` line per advert
// (or skip ticket spent instead): `sender` (the button's sender name, "interstitial" for the
// SDK's own), `format` and `outcome` ("rewarded", "no reward", "closed", "not shown",
// "skip ticket").

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace presswork::automation {

class AdvertPlayer {
 public:
  using Emit = std::function<void(const nlohmann::json&)>;

  AdvertPlayer(engine::Engine& engine, double frameStep, Emit emit);

  // A full-screen advert is on screen.
  bool AdvertUp() const;
  // Sits through the advert on screen and closes it; an interstitial unless a tap of ours asked.
  void WatchAdvert();
  // Claims what the offer pop-ups offer and taps an offer button that can be tapped.
  void TakeOffers();

  int Adverts() const { return adverts_; }

 private:
  // Taps the object (if a finger can reach it now); then follows the request the tap sent.
  bool TapFor(const engine::SceneObject& object, const std::string& sender, const std::function<bool()>& granted);
  void Frames(int n);
  void Line(const std::string& sender, const char* format, const char* outcome);

  engine::Engine& engine_;
  double frameStep_;
  Emit emit_;
  int adverts_ = 0;
};

}  // namespace presswork::automation
