/*
 * Joins the advert layer to the game in both directions. While enabled, this component stands in
 * the registry as the skip ticket wallet, reading and spending the tickets held by the currency
 * system, and it passes the game's first input on as the advert layer's own event.
 */
#include "src/game/AdvertGameLinks.h"

#include "src/app/input/InputEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/events/EventManager.h"
#include "src/sdk/ads/AdvertEvents.h"

namespace presswork {

double AdvertGameLinks::SkipTickets() const {
  // FindSystem does not create a wallet, so with no currency system or ticket currency the count
  // is 0.
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  const CurrencyData* tickets = wallet ? wallet->GetSkipTicketCurrency() : nullptr;
  return tickets ? tickets->Currency() : 0.0;
}

void AdvertGameLinks::SpendSkipTicket() {
  const CurrencySystem* wallet = Vantor::FindSystem<CurrencySystem>();
  if (CurrencyData* tickets = wallet ? wallet->GetSkipTicketCurrency() : nullptr)
    tickets->AddCurrency(-1, CurrencySenderType::None);
}

void AdvertGameLinks::OnEnable() {
  // An earlier offer stands, so the flag records whether this one was accepted.
  provided_ = Vantor::Provide<ISkipTicketWallet>(this);
  EventManager::RegisterHandler(this, &AdvertGameLinks::OnFirstInput);
}

void AdvertGameLinks::OnDisable() {
  if (provided_) Vantor::Withdraw<ISkipTicketWallet>(this);
  provided_ = false;
  EventManager::UnregisterHandler(this, &AdvertGameLinks::OnFirstInput);
}

void AdvertGameLinks::OnFirstInput(FirstInputEvent&) { AdvertFirstInputEvent::Create().Send(); }

}  // namespace presswork
