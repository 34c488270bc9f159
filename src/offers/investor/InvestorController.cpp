/*
 * Runs one visit of the investor, from activation to the event that ends it. Initialize fills
 * offer_, writes it on the button and announces the position; Update then measures the visit, and
 * a tap hands a payment callback to the advert request. Both the timeout and the tap end the visit
 * by sending DisableInvestorEvent, and InvestorManager answers it by deactivating this object. The
 * callback therefore carries its own copies and does not touch this component.
 */
#include "src/offers/investor/InvestorController.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "src/display/SkipTicketConsumedFeedback.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/offers/investor/InvestorEvents.h"
#include "src/offers/investor/InvestorWorldUIButton.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {

InvestorController::InvestorController(InvestorWorldUIButton* button) : investorWorldUIButton(button) {}

RemoteConfigurationSystem* InvestorController::Remote() { return Vantor::GetSystem(_remoteConfigurationSystem); }

CurrencySystem* InvestorController::Wallet() { return Vantor::GetSystem(_currencySystem); }

// Runs on each activation through OnEnable, so the timer and the amounts start afresh. Without an
// offline earning system offer_ keeps the amounts it had.
void InvestorController::Initialize() {
  timer = 0;
  InvestorWorldUIButton* button = investorWorldUIButton.Get();
  if (button) {
    const engine::Ref<InvestorController> self(this);
    button->SetClickAction([self] {
      if (InvestorController* c = self.Get()) c->OnClick();
    });
  }
  const RemoteConfigurationSystem* remote = Remote();
  const int factor = remote ? remote->investorEarnValueFactor : 60;
  if (const OfflineEarningSystem* offline = Vantor::GetSystem(_offlineEarningSystem)) {
    offer_.money = InvestorOfferedAmount(offline->GetCurrecyMoneySecondsValue(), factor);
    offer_.gold = InvestorOfferedAmount(offline->GetCurrecyGoldSecondsValue(), factor);
    offer_.crypto = InvestorOfferedAmount(offline->GetCurrencyCryptoSecondsValue(), factor);
    offer_.thirdCurrency = InvestorOfferedAmount(offline->GetCurrencyThirdCurrencySecondsValue(), factor);
    offer_.fourthCurrency = InvestorOfferedAmount(offline->GetCurrencyFourthCurrencySecondsValue(), factor);
  }
  const CurrencySystem* wallet = Wallet();
  const CurrencyType active = wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money;
  if (button) button->SetText(offer_.ActiveAmount(active), offer_.gold, active);
  // Sent last, when the button already shows the new offer. InvestorCursor starts its countdown on
  // this event, close to the moment the timer here was zeroed.
  EnableInvestorEvent::Create(GetTransform().Position()).Send();
}

void InvestorController::Update() {
  timer += static_cast<float>(engine::Time::DeltaTime());
  const RemoteConfigurationSystem* remote = Remote();
  // The limit is read again each frame, with 60 s as the fallback.
  if (timer >= static_cast<float>(remote ? remote->investorActiveTime : 60)) DisableInvestorEvent::Create().Send();
}

void InvestorController::OnClick() {
  const CurrencySystem* wallet = Wallet();
  const CurrencyData* tickets = wallet ? wallet->GetSkipTicketCurrency() : nullptr;
  // The ticket feedback needs the button's world position, so it is shown before the event at the
  // end sends the investor away.
  if (tickets && tickets->Currency() > 0)
    if (InvestorWorldUIButton* button = investorWorldUIButton.Get())
      SkipTicketConsumedFeedback::ShowAtWorldPoint(button->GetTransform().Position());
  // The tap's offer is what gets paid, even if the investor shows up again before the advert
  // answers; an answer that reports completion twice (completion and editor callback) pays once.
  const InvestorOffer offer = offer_;
  // Fixed at the tap: if the player turns to another currency during the advert, the one that was
  // offered is still paid.
  const CurrencyType active = wallet ? wallet->ActiveCurrencyType() : CurrencyType::Money;
  // The flag is shared because the callback is copied into two arguments. A bool captured by value
  // would give each copy its own flag, and both could pay.
  auto paid = std::make_shared<bool>(false);
  auto completed = [offer, active, paid] {
    if (*paid) return;
    *paid = true;
    // Looked up again rather than through the member, since the investor may be gone when the
    // advert answers.
    CurrencySystem* currencies = Vantor::GetSystem<CurrencySystem>();
    if (!currencies) return;
    if (CurrencyData* gold = currencies->GetGoldCurrency())
      gold->AddCurrency(offer.gold, CurrencySenderType::InvestorRewarded_Earn);
    if (CurrencyData* activeData = currencies->GetCurrency(active))
      activeData->AddCurrency(offer.ActiveAmount(active), CurrencySenderType::InvestorRewarded_Earn);
  };
  // The same callback goes in as the first and the last handler; the two in between stay empty, so
  // those outcomes pay nothing.
  ShowRewardedVideoEvent::Create(kRewardedSenderName, completed, {}, {}, completed).Send();
  DisableInvestorEvent::Create().Send();
}

}  // namespace presswork
