#pragma once
// Claims the shop's free gifts as a player does, with taps only: when the shop's HUD button
// shows its badge, a tap opens the shop, a tap on the free row's buy button claims it (the shop
// closes by itself), and a tap beside the panel closes the shop when nothing free is left in it.

#include <string>

#include "src/automation/MenuShopper.h"

namespace engine {
class Engine;
}

namespace presswork::automation {

class GiftClaimer {
 public:
  // Done, Missed (the tap reached its button and had no effect), Unreachable (the reason says why).
  using Outcome = MenuShopper::Outcome;

  GiftClaimer(engine::Engine& engine, double frameStep);

  // The shop's badge says a free gift waits.
  bool GiftWaiting() const;
  // Opens the shop and claims the first free row; *tickets: the skip tickets it brought.
  Outcome Claim(double* tickets, std::string* error);

 private:
  template <class Done>
  bool WaitFor(double seconds, Done done);
  bool TapPath(const std::string& path, std::string* error);
  Outcome CloseShop(std::string* error);

  engine::Engine& engine_;
  double frameStep_;
};

}  // namespace presswork::automation
