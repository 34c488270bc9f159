/*
 * Decides when an interstitial is asked for and follows it from request to closing. Either the
 * first input starts a time loop or level loads are tested against a rule; both end in Show, which
 * shows a ready advert or asks for a load and retries. Show holds the game with onScreen_ and a
 * time scale of 0, and the hidden or display-failed callback releases it. Show does nothing before
 * Initialize or after DeInitialize.
 */
#include "src/sdk/ads/InterstitialAdDisplayHandler.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "src/framework/events/EventManager.h"
#include "src/sdk/LevelEvents.h"
#include "src/sdk/RemoteConfigs.h"
#include "src/sdk/SdkEvents.h"
#include "src/sdk/ads/AdAnalytics.h"
#include "src/sdk/ads/AdLog.h"
#include "src/sdk/ads/AdRevenue.h"
#include "src/sdk/ads/AdvertEvents.h"
#include "src/sdk/analytics/Analytics.h"

namespace presswork {

// The second arguments are the defaults. With them level loads set the pace, and a frequency of 1
// makes every load a request, as n % 1 is 0; 60 s and 240 s matter only to the time loop.
InterstitialAdDisplayHandler::InterstitialAdDisplayHandler(IAdMediation& mediation)
    : mediation_(mediation),
      _isFrequencyBased(RemoteConfigs::IsInterFrequencyBased, false),
      _interFrequency(RemoteConfigs::InterFrequency, 60.0),
      _firstInterDelay(RemoteConfigs::FirstInterDelay, 240.0),
      _levelBasedInterFrequency(RemoteConfigs::LevelBasedInterFrequency, int64_t{1}),
      _levelBasedInterFirstLevel(RemoteConfigs::LevelBasedInterFirstLevel, int64_t{3}) {}

// The service's callbacks are taken back by DeInitialize; the service may be gone by now.
InterstitialAdDisplayHandler::~InterstitialAdDisplayHandler() {
  // Covers destruction without DeInitialize. Initialize registered just one of the two handlers;
  // removing both covers either pace.
  if (listening_ && engine::Engine::Exists()) {
    EventManager::UnregisterHandler(this, &InterstitialAdDisplayHandler::OnFirstInput);
    EventManager::UnregisterHandler(this, &InterstitialAdDisplayHandler::OnLevelLoaded);
  }
}

void InterstitialAdDisplayHandler::Initialize(std::string adUnitId) {
  _adUnitID = std::move(adUnitId);
  callbacks_.loaded = [this](const AdInfo& i) { OnLoaded(i); };
  callbacks_.loadFailed = [this](const AdInfo& i) { OnLoadFailed(i); };
  callbacks_.displayed = [this](const AdInfo& i) { OnDisplayed(i); };
  callbacks_.clicked = [this](const AdInfo& i) { OnClicked(i); };
  callbacks_.revenuePaid = [this](const AdInfo& i) { OnRevenuePaid(i); };
  callbacks_.displayFailed = [this](const AdInfo& i) { OnDisplayFailed(i); };
  callbacks_.hidden = [this](const AdInfo& i) { OnHidden(i); };
  mediation_.SetCallbacks(AdFormat::Interstitial, &callbacks_);
  RequestLoad();
  if (_isFrequencyBased.GetBool())
    EventManager::RegisterHandler(this, &InterstitialAdDisplayHandler::OnFirstInput);
  else
    EventManager::RegisterHandler(this, &InterstitialAdDisplayHandler::OnLevelLoaded);
  listening_ = true;
  _hasInitialized = true;
}

void InterstitialAdDisplayHandler::DeInitialize() {
  if (listening_ && engine::Engine::Exists()) {
    EventManager::UnregisterHandler(this, &InterstitialAdDisplayHandler::OnFirstInput);
    EventManager::UnregisterHandler(this, &InterstitialAdDisplayHandler::OnLevelLoaded);
  }
  listening_ = false;
  mediation_.SetCallbacks(AdFormat::Interstitial, nullptr);
  // RequestLoad does not check _hasInitialized, so a load left waiting would still reach the
  // service.
  backOff_.StopAll();
  loop_.StopAll();
  retries_.StopAll();
  shownCheck_.StopAll();
  _hasInitialized = false;
}

void InterstitialAdDisplayHandler::RequestLoad() {
  backOff_.Request([this] { mediation_.Load(AdFormat::Interstitial, _adUnitID); });
}

// With first level 3 and frequency 2, indexes 3, 5 and 7 ask and 4 does not; index 1 asks too, as
// -2 % 2 is 0. Frequency 0 cannot be a divisor, so then only the first level itself asks.
bool InterstitialAdDisplayHandler::LevelRequests(int64_t highestLevelIndex, int64_t firstLevel, int64_t frequency) {
  const int64_t n = highestLevelIndex - firstLevel;
  // The remainder takes the sign of n, so negative multiples count as well.
  return frequency == 0 ? n == 0 : n % frequency == 0;
}

void InterstitialAdDisplayHandler::OnLevelLoaded(LevelLoadedEvent& e) {
  if (LevelRequests(e.HighestLevelIndex, _levelBasedInterFirstLevel.GetLong(), _levelBasedInterFrequency.GetLong()))
    Show();
}

void InterstitialAdDisplayHandler::OnFirstInput(AdvertFirstInputEvent&) {
  LogAdvertisement("Show inter request");
  if (_interLoopStarted) return;
  _interLoopStarted = true;
  loop_.Start(TimeLoop());
}

engine::Routine InterstitialAdDisplayHandler::TimeLoop() {
  const auto first = static_cast<float>(_firstInterDelay.GetDouble());
  // A delay of 240 s becomes 235 s, the notice, then 5 s more. At 5 s or less no notice is sent.
  if (first > kNoticeSeconds) {
    co_await engine::WaitForSeconds(first - kNoticeSeconds);
    FirstInterBeforeFiveSecondsEvent::Create().Send();
    co_await engine::WaitForSeconds(kNoticeSeconds);
  } else {
    co_await engine::WaitForSeconds(first);
  }
  for (;;) {
    Show();
    co_await engine::WaitForSeconds(static_cast<float>(_interFrequency.GetDouble()));
  }
}

void InterstitialAdDisplayHandler::Show() {
  if (!_hasInitialized) return;
  hooks_.requested.Emit();
  // One retry chain at a time: a new request takes over from a waiting one.
  retries_.StopAll();
  if (onScreen_) {
    // The advert on screen answers this request too.
  } else if (mediation_.IsReady(AdFormat::Interstitial, _adUnitID)) {
    IntersitialShowEvent::Create().Send();
    // Both the time scale and onScreen_ are set before the service is called, because it may
    // answer at once: a display failure inside that call must find them set and undo them, or the
    // game would stay frozen.
    engine::Time::SetTimeScale(0);
    onScreen_ = true;
    mediation_.Show(AdFormat::Interstitial, _adUnitID);
  } else {
    LogAdvertisement("Interstitial not ready");
    RequestLoad();
    retries_.Start(ShowAgainLater());
  }
  CancelShownCheck();
  shownCheck_.Start(ShownCheck());
}

engine::Routine InterstitialAdDisplayHandler::ShowAgainLater() {
  co_await engine::WaitForSeconds(kRetrySeconds);
  // Show stops the group this routine belongs to and may start its successor there, so keep this
  // call last.
  Show();
}

// Watches that the request was followed by an advert; it only ever waits.
engine::Routine InterstitialAdDisplayHandler::ShownCheck() {
  co_await engine::WaitForSeconds(kRetrySeconds);
  co_await engine::WaitForSeconds(kRetrySeconds);
}

void InterstitialAdDisplayHandler::CancelShownCheck() { shownCheck_.StopAll(); }

void InterstitialAdDisplayHandler::OnLoaded(const AdInfo&) {
  LogAdvertisement("INTER AD LOADED");
  hooks_.loaded.Emit();
  CancelShownCheck();
}

void InterstitialAdDisplayHandler::OnLoadFailed(const AdInfo&) {
  LogAdvertisement("INTER AD LOAD FAILED");
  RequestLoad();
  hooks_.loadFailed.Emit();
}

void InterstitialAdDisplayHandler::OnDisplayed(const AdInfo& info) {
  // Reset on display, not in OnLoaded as the banner does, so loads that lead to no display keep
  // lengthening the wait.
  backOff_.Reset();
  LogAdvertisement("INTER AD DISPLAYED");
  hooks_.displayed.Emit();
  InterstitialDisplayedHook::Get().Emit();
  // Follows the reset, so it waits 1 s, in real time, and can finish while the advert holds game
  // time still.
  RequestLoad();
  // A running total kept in Prefs; "level_index" below carries this count of displays, not a
  // level.
  const int count = engine::Prefs::GetInt(kDisplayedCountKey, 0) + 1;
  engine::Prefs::SetInt(kDisplayedCountKey, count);
  Analytics::Event("inter_displayed", {{"level_index", static_cast<double>(count)}});
  LogAdvertEvent("inter_shown", info);
}

void InterstitialAdDisplayHandler::OnDisplayFailed(const AdInfo&) {
  LogAdvertisement("INTER AD DISPLAY FAILED");
  onScreen_ = false;
  engine::Time::SetTimeScale(1);
  RequestLoad();
  hooks_.displayFailed.Emit();
}

void InterstitialAdDisplayHandler::OnHidden(const AdInfo&) {
  LogAdvertisement("INTER AD HIDDEN");
  // Released before the hook is raised: a listener may call Show from it, and clearing the flag or
  // restoring the scale afterwards would undo the hold of that new advert.
  onScreen_ = false;
  engine::Time::SetTimeScale(1);
  RequestLoad();
  hooks_.hidden.Emit();
}

void InterstitialAdDisplayHandler::OnClicked(const AdInfo&) {
  LogAdvertisement("INTER AD CLICKED");
  hooks_.clicked.Emit();
}

void InterstitialAdDisplayHandler::OnRevenuePaid(const AdInfo& info) {
  LogAdvertisement("INTER REVENUE PAID");
  hooks_.revenuePaid.Emit(info);
  // Rises after the hook and before the report, so the first paid advert is reported as 1.
  ++_watchedInterstitialCountThisSession;
  AdRevenue::Report(info.networkName, info.revenue,
                    {{"interstitial_count_in_session", std::to_string(_watchedInterstitialCountThisSession)},
                     {"session_count", std::to_string(Analytics::SessionCount())},
                     {"ad_unit", info.adUnitIdentifier},
                     {"ad_type", info.adFormat}});
  LogAdvertEvent("inter_revenue", info);
}

}  // namespace presswork
