/*
 * Runs one rewarded request at a time as a small state machine. Show stores the caller's callbacks
 * and presets the outcome to Failed; the service's callbacks then change that outcome, and Respond
 * turns it into one answer. _responded is the latch that makes later callbacks for an answered
 * request harmless. Loading runs alongside through backOff_, asked for again after a show, a hide
 * or a failure.
 */
#include "src/sdk/ads/RewardedAdDisplayHandler.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/framework/systems/Vantor.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/ads/AdAnalytics.h"
#include "src/sdk/ads/AdLog.h"
#include "src/sdk/ads/AdRevenue.h"
#include "src/sdk/ads/SkipTicketWallet.h"

namespace presswork {

namespace {
// Looked up at each use and never stored, since the wallet can come and go independently of this
// handler; callers must accept null.
ISkipTicketWallet* Wallet() { return engine::Engine::Exists() ? Vantor::FindProvided<ISkipTicketWallet>() : nullptr; }
}  // namespace

// The service's callbacks are taken back by DeInitialize; the service may be gone by now.
RewardedAdDisplayHandler::~RewardedAdDisplayHandler() = default;

void RewardedAdDisplayHandler::Initialize(std::string adUnitId) {
  _hasInitialized = true;
  _adUnitID = std::move(adUnitId);
  callbacks_.loaded = [this](const AdInfo& i) { OnLoaded(i); };
  callbacks_.loadFailed = [this](const AdInfo& i) { OnLoadFailed(i); };
  callbacks_.displayed = [this](const AdInfo& i) { OnDisplayed(i); };
  callbacks_.displayFailed = [this](const AdInfo& i) { OnDisplayFailed(i); };
  callbacks_.hidden = [this](const AdInfo& i) { OnHidden(i); };
  callbacks_.clicked = [this](const AdInfo& i) { OnClicked(i); };
  callbacks_.receivedReward = [this](const AdInfo& i) { OnReceivedReward(i); };
  // The service is handed the address of a member whose lambdas capture this, so DeInitialize must
  // withdraw it before the handler is destroyed. It is set before the first load so that load's
  // result has somewhere to go.
  mediation_.SetCallbacks(AdFormat::Rewarded, &callbacks_);
  RequestLoad();
}

void RewardedAdDisplayHandler::DeInitialize() {
  mediation_.SetCallbacks(AdFormat::Rewarded, nullptr);
  backOff_.StopAll();
  lateReward_.StopAll();
}

bool RewardedAdDisplayHandler::IsAdvertLoaded() const {
  return _hasInitialized && mediation_.IsReady(AdFormat::Rewarded, _adUnitID);
}

bool RewardedAdDisplayHandler::IsRewardedReady() const {
  // Checks the same conditions as Show, in the same order, so an offer made on this answer matches
  // what a request would then do.
  if (!_hasInitialized || onScreen_) return false;
  const ISkipTicketWallet* wallet = Wallet();
  return (wallet && wallet->SkipTickets() >= 1) || IsAdvertLoaded();
}

void RewardedAdDisplayHandler::RequestLoad() {
  backOff_.Request([this] { mediation_.Load(AdFormat::Rewarded, _adUnitID); });
}

void RewardedAdDisplayHandler::Show(const std::string& source, std::function<void()> success,
                                    std::function<void()> fail, std::function<void()> skip) {
  // Answered at once, never left waiting: the caller's button tells the player.
  if (!_hasInitialized || onScreen_) {
    if (fail) fail();
    return;
  }
  // The balance is a double, so 0.5 does not pay and 1 does. This path answers directly and leaves
  // the stored callbacks, the outcome and the time scale alone.
  if (ISkipTicketWallet* wallet = Wallet(); wallet && wallet->SkipTickets() >= 1) {
    Analytics::Event("currency_skip_ticket_consumed", {{"source", source}});
    wallet->SpendSkipTicket();
    if (success) success();
    return;
  }
  LogAdvertisement("Trying to show rewarded video");
  hooks_.requested.Emit();
  _responded = false;
  successCallback = std::move(success);
  failCallback = std::move(fail);
  skipCallback = std::move(skip);
  // Failed is the starting outcome, so both the not-ready path below and a hide without a reward
  // end in the failure callback unless OnReceivedReward changes it.
  _state = RewardedState::Failed;
  if (!mediation_.IsReady(AdFormat::Rewarded, _adUnitID)) {
    LogAdvertisement("Rewarded ad not ready");
    Respond();
    return;
  }
  // Time scale, on-screen flag and source are all set before the service is called, so a callback
  // arriving during its Show already finds them in place.
  engine::Time::SetTimeScale(0);
  onScreen_ = true;
  _source = source;
  mediation_.Show(AdFormat::Rewarded, _adUnitID);
  RequestLoad();
  LogAdvertisement("rewarded_displayed");
}

void RewardedAdDisplayHandler::Respond() {
  if (_responded) return;
  // The latch and the on-screen flag change before any callback runs. If success calls Show again,
  // that request is accepted, and its newly stored callbacks are not mistaken for the ones being
  // answered here.
  _responded = true;
  onScreen_ = false;
  lateReward_.StopAll();
  // Taken out first: an answer may send the next request at once.
  auto success = std::exchange(successCallback, nullptr);
  auto fail = std::exchange(failCallback, nullptr);
  auto skip = std::exchange(skipCallback, nullptr);
  // Before the answer, so an advert that the answer itself asks for keeps the game stopped.
  engine::Time::SetTimeScale(1);
  switch (_state) {
    case RewardedState::Succeeded:
      Analytics::Event("rw_success");
      if (success) success();
      break;
    case RewardedState::Failed:
      if (fail) fail();
      break;
    case RewardedState::Skipped:
      if (skip) skip();
      break;
  }
  LogAdvertisement("REWARDED AD RESPONDED");
}

engine::Routine RewardedAdDisplayHandler::RespondAfterLateReward() {
  // Real time is needed because the time scale is still 0 here, and scaled time would not advance.
  // onScreen_ also stays true, so a new request during this second fails at once.
  co_await engine::WaitForSecondsRealtime(kLateRewardSeconds);
  Respond();
}

void RewardedAdDisplayHandler::OnReceivedReward(const AdInfo& info) {
  LogAdvertisement("REWARDED AD RECEIVED REWARD");
  _state = RewardedState::Succeeded;
  // Counted before the report, so the first reward of the session is sent as "1".
  ++_watchedRewardedCountThisSession;
  const std::string session = std::to_string(Analytics::SessionCount());
  AdRevenue::Report(info.networkName, info.revenue,
                    {{"source", _source},
                     {"rewarded_count_in_session", std::to_string(_watchedRewardedCountThisSession)},
                     {"session_count", session},
                     {"ad_unit", info.adUnitIdentifier},
                     {"ad_type", info.adFormat}});
  LogAdvertEvent("rw_revenue", info, &_source);
  // Comes after both reports because the success callback may start another Show, which would
  // overwrite _source.
  Respond();
  hooks_.receivedReward.Emit(info);
}

// If the reward came first, Respond finds the request answered and does nothing. If the hide came
// first, a reward within the wait answers with success and stops the timer.
void RewardedAdDisplayHandler::OnHidden(const AdInfo&) {
  LogAdvertisement("REWARDED AD HIDDEN");
  // Some networks deliver the reward just after the hide: it is waited for briefly.
  if (!_responded && _state != RewardedState::Succeeded) lateReward_.Start(RespondAfterLateReward());
  else Respond();
  RequestLoad();
  hooks_.hidden.Emit();
}

void RewardedAdDisplayHandler::OnDisplayFailed(const AdInfo&) {
  LogAdvertisement("REWARDED AD DISPLAY FAILED");
  _state = RewardedState::Failed;
  Respond();
  RequestLoad();
  hooks_.displayFailed.Emit();
}

void RewardedAdDisplayHandler::OnDisplayed(const AdInfo& info) {
  LogAdvertisement("REWARDED AD DISPLAYED");
  hooks_.displayed.Emit();
  LogAdvertEvent("rw_shown", info, &_source);
}

void RewardedAdDisplayHandler::OnLoaded(const AdInfo&) {
  LogAdvertisement("REWARDED AD LOADED");
  backOff_.Reset();
  hooks_.loaded.Emit();
}

void RewardedAdDisplayHandler::OnLoadFailed(const AdInfo&) {
  LogAdvertisement("REWARDED AD LOAD FAILED");
  // Only asks for another load; a request in progress is neither answered nor changed by a failed
  // load.
  RequestLoad();
  hooks_.loadFailed.Emit();
}

void RewardedAdDisplayHandler::OnClicked(const AdInfo&) {
  LogAdvertisement("REWARDED AD CLICKED");
  hooks_.clicked.Emit();
}

}  // namespace presswork
