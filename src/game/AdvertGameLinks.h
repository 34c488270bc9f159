#pragma once
// What the advert handlers need from the game, connected by the composition root: the
// player's first touch (the interstitial time loop starts on it) and the wallet's skip tickets
// (a rewarded request spends one instead of an advert).

#include "engine/core/Component.h"
#include "src/sdk/ads/SkipTicketWallet.h"

namespace presswork {

struct FirstInputEvent;

class AdvertGameLinks : public engine::Component, public ISkipTicketWallet {
 public:
  double SkipTickets() const override;
  void SpendSkipTicket() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFirstInput(FirstInputEvent& e);
  bool provided_ = false;
};

}  // namespace presswork
