/*
 * Drives the advert handlers and RevenuePackage with a fake mediation service and checks what
 * comes out: callbacks to the caller, the time scale, analytics events and revenue records. A test
 * marks an advert ready, asks for it through Show or an event, then plays the service's part by
 * firing its callbacks by hand and stepping engine frames. AdWorld holds what a run shares and
 * connects it to the static Analytics, AdRevenue and Vantor entry points, undoing that at the end.
 * The tests declare the world before the handlers, so the handlers are destroyed while the engine
 * and the fake still exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "FakeAdMediation.h"
#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/systems/Vantor.h"
#include "src/sdk/LevelEvents.h"
#include "src/sdk/RemoteConfigSource.h"
#include "src/sdk/ads/AdLoadBackOff.h"
#include "src/sdk/ads/AdRevenue.h"
#include "src/sdk/ads/AdvertEvents.h"
#include "src/sdk/ads/BannerAdDisplayHandler.h"
#include "src/sdk/ads/InterstitialAdDisplayHandler.h"
#include "src/sdk/ads/RevenuePackage.h"
#include "src/sdk/SdkEvents.h"
#include "src/sdk/ads/RewardedAdDisplayHandler.h"
#include "src/sdk/ads/SkipTicketWallet.h"
#include "src/sdk/analytics/Analytics.h"

namespace presswork {
namespace {

using test::FakeAdMediation;
// The fake's arrays (ready, loads, shows) are read with plain numbers in these tests: 0 goes with
// the interstitial, 1 with the rewarded advert, 2 with the banner and 3 with the MRec.
constexpr AdFormat kRewarded = AdFormat::Rewarded;
constexpr AdFormat kInter = AdFormat::Interstitial;

// Holds zero tickets unless a test sets some, so the other rewarded tests take the advert path.
// Spending does not check the balance; the handler has to look at SkipTickets first.
class TicketWallet final : public ISkipTicketWallet {
 public:
  double SkipTickets() const override { return tickets; }
  void SpendSkipTicket() override { tickets -= 1; }
  double tickets = 0;
};

// One engine run with a fake service, recorded analytics and revenue, and a wallet.
struct AdWorld {
  // The members are already built when this body runs, so the addresses handed out here are of
  // live objects. The session count of 4 comes back as the text "4" in the rewarded events.
  AdWorld() {
    Analytics::SetSink(&analytics);
    Analytics::SetSessionCount(4);
    AdRevenue::SetReporter(&revenue);
    Vantor::Provide<ISkipTicketWallet>(&wallet);
  }
  // Runs before the members are destroyed, also when an ASSERT leaves a test early, so the static
  // entry points are not left pointing at a dead recorder or wallet.
  ~AdWorld() {
    Analytics::SetSink(nullptr);
    AdRevenue::SetReporter(nullptr);
    Vantor::Withdraw<ISkipTicketWallet>(&wallet);
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Rounds up to whole frames of 1/60 s: 2.1 s gives 126 frames, and 0.01 s still gives one.
  void RealSeconds(double s) { Frames(static_cast<int>(std::ceil(s * 60))); }
  // Returns the first record of that name, or null when there is none, so callers assert on it
  // before reading parameters. The pointer leads into the recorder's own list.
  const RecordingAnalytics::Record* Event(const std::string& name) const {
    for (const auto& r : analytics.records)
      if (r.name == name) return &r;
    return nullptr;
  }
  // Counts by adding the comparison's result, 1 for a match and 0 otherwise.
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics.events) n += e == name;
    return n;
  }

  // Declared first, so it is built before the recorders, the wallet and the fake and destroyed
  // after them.
  engine::Engine engine;
  RecordingAnalytics analytics;
  RecordingAdRevenue revenue;
  TicketWallet wallet;
  FakeAdMediation mediation;
};

// ---------------------------------------------------------------- rewarded

enum class Step { Reward, Hidden, DisplayFailed, WaitPastLateReward };

// One row: the callbacks in the order they are fired and the answers the caller must have got by
// the end. In each row successes and failures add up to one, which is the rule under test.
struct OrderCase {
  const char* name;
  std::vector<Step> order;
  int successes;
  int failures;
};

// Every order the service may answer a shown advert in, and the faults it may add.
const OrderCase kOrders[] = {
    {"reward, then hidden", {Step::Reward, Step::Hidden}, 1, 0},
    {"hidden, then the reward a moment later", {Step::Hidden, Step::Reward}, 1, 0},
    {"hidden and no reward", {Step::Hidden, Step::WaitPastLateReward}, 0, 1},
    {"hidden, the reward long after", {Step::Hidden, Step::WaitPastLateReward, Step::Reward}, 0, 1},
    {"display failed", {Step::DisplayFailed}, 0, 1},
    {"display failed, then hidden", {Step::DisplayFailed, Step::Hidden}, 0, 1},
    {"a second reward after the hide", {Step::Reward, Step::Hidden, Step::Reward}, 1, 0},
};

// Each row gets a new world and handler, so neither the time scale nor the counts carry over from
// the row before.
TEST(RewardedAdDisplayHandlerTest, EveryCallbackOrderAnswersOnceAndRestoresTheTimeScale) {
  for (const OrderCase& c : kOrders) {
    SCOPED_TRACE(c.name);
    AdWorld world;
    RewardedAdDisplayHandler handler(world.mediation);
    handler.Initialize("unit");
    world.mediation.ready[1] = true;
    int successes = 0, failures = 0;
    handler.Show("button_speed", [&] { ++successes; }, [&] { ++failures; }, {});
    ASSERT_EQ(world.mediation.shows[1], 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game stands still under the advert";
    world.mediation.Fire(kRewarded, &AdCallbacks::displayed);
    // The displayed callback has already been fired for each row, the failing ones included. The
    // steps then decide the answer: a hide alone settles nothing until kLateRewardSeconds have
    // passed, because the reward may still follow.
    for (Step s : c.order) {
      switch (s) {
        case Step::Reward: world.mediation.Fire(kRewarded, &AdCallbacks::receivedReward); break;
        case Step::Hidden: world.mediation.Fire(kRewarded, &AdCallbacks::hidden); break;
        case Step::DisplayFailed: world.mediation.Fire(kRewarded, &AdCallbacks::displayFailed); break;
        case Step::WaitPastLateReward: world.RealSeconds(RewardedAdDisplayHandler::kLateRewardSeconds + 0.2); break;
      }
      // One frame, 1/60 s, separates the steps. In the "a moment later" row this is the whole gap
      // between the hide and the reward, so the reward still counts.
      world.Frames(1);
    }
    // Waits out the late-reward time once more, so that an answer still pending arrives and a
    // wrong second one would show in the counts.
    world.RealSeconds(RewardedAdDisplayHandler::kLateRewardSeconds + 0.2);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    EXPECT_TRUE(handler.Responded());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(world.Count("rw_success"), c.successes);
  }
}

TEST(RewardedAdDisplayHandlerTest, WithNoAdvertLoadedTheRequestFailsAtOnce) {
  AdWorld world;
  // Has to exist before Show, since the message it looks for is logged during that call.
  engine::test::LogRecorder log;
  RewardedAdDisplayHandler handler(world.mediation);
  handler.Initialize("unit");
  EXPECT_FALSE(handler.IsRewardedReady());
  int successes = 0, failures = 0;
  // No frame runs between this call and the checks, so the failure must be reported before Show
  // returns. The time scale must also be untouched, as no advert covers the game.
  handler.Show("button_income", [&] { ++successes; }, [&] { ++failures; }, {});
  EXPECT_EQ(failures, 1) << "the caller hears of it and can tell the player";
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(world.mediation.shows[1], 0);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_TRUE(log.Contains("Rewarded ad not ready"));
}

TEST(RewardedAdDisplayHandlerTest, ASkipTicketPaysAtOnceWithoutAnAdvert) {
  AdWorld world;
  RewardedAdDisplayHandler handler(world.mediation);
  handler.Initialize("unit");
  world.mediation.ready[1] = true;
  // Two tickets rather than one, so that the remaining 1 shows a single ticket was taken and not
  // the whole balance.
  world.wallet.tickets = 2;
  int successes = 0;
  handler.Show("popup_speed", [&] { ++successes; }, {}, {});
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(world.wallet.tickets, 1) << "one ticket spent";
  EXPECT_EQ(world.mediation.shows[1], 0) << "no advert shown, though one is loaded";
  const auto* consumed = world.Event("currency_skip_ticket_consumed");
  ASSERT_NE(consumed, nullptr);
  ASSERT_EQ(consumed->params.size(), 1u);
  EXPECT_EQ(consumed->params[0].name, "source");
  EXPECT_EQ(consumed->params[0].text, "popup_speed");
  // Counts cannot be negative, so a sum of zero means that none of the three advert events was
  // logged.
  EXPECT_EQ(world.Count("rw_shown") + world.Count("rw_revenue") + world.Count("rw_success"), 0);
}

TEST(RewardedAdDisplayHandlerTest, TwoShowsInARowEachAnswerOnce) {
  AdWorld world;
  RewardedAdDisplayHandler handler(world.mediation);
  handler.Initialize("unit");
  world.mediation.ready[1] = true;
  int first = 0, firstFailed = 0, second = 0, secondFailed = 0;
  // Separate counters for the two requests show which caller was answered; a refused second
  // request must not replace the callbacks of the first.
  handler.Show("button_speed", [&] { ++first; }, [&] { ++firstFailed; }, {});
  // A second request while the advert is up: it cannot be served now.
  handler.Show("button_income", [&] { ++second; }, [&] { ++secondFailed; }, {});
  EXPECT_EQ(secondFailed, 1);
  EXPECT_EQ(world.mediation.shows[1], 1);
  world.mediation.Fire(kRewarded, &AdCallbacks::receivedReward);
  world.mediation.Fire(kRewarded, &AdCallbacks::hidden);
  EXPECT_EQ(first, 1) << "the advert on screen still pays its own request";
  EXPECT_EQ(firstFailed, 0);
  // The next advert, the next request.
  world.mediation.ready[1] = true;
  // Served this time, because the first advert has been hidden. secondFailed therefore stays at
  // the 1 it got from the refused request, while second rises to 1.
  handler.Show("button_income", [&] { ++second; }, [&] { ++secondFailed; }, {});
  world.mediation.Fire(kRewarded, &AdCallbacks::receivedReward);
  world.mediation.Fire(kRewarded, &AdCallbacks::hidden);
  world.RealSeconds(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(secondFailed, 1);
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST(RewardedAdDisplayHandlerTest, RewardReportsRevenueAndTheCataloguedEvents) {
  AdWorld world;
  RewardedAdDisplayHandler handler(world.mediation);
  handler.Initialize("unit");
  world.mediation.ready[1] = true;
  handler.Show("button_speed", [] {}, {}, {});
  world.mediation.Fire(kRewarded, &AdCallbacks::displayed);
  world.mediation.Fire(kRewarded, &AdCallbacks::receivedReward);
  world.mediation.Fire(kRewarded, &AdCallbacks::hidden);
  // Both events carry the same five parameters, and they are compared by index, so their order is
  // part of what is checked. The revenue must be a number, while the session count is a text.
  for (const char* name : {"rw_shown", "rw_revenue"}) {
    SCOPED_TRACE(name);
    const auto* e = world.Event(name);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->params.size(), 5u);
    const char* names[] = {"source", "session_count", "ad_network", "mediation", "revenue"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(e->params[i].name, names[i]);
    EXPECT_EQ(e->params[0].text, "button_speed");
    EXPECT_EQ(e->params[1].text, "4");
    EXPECT_EQ(e->params[2].text, "TestNetwork");
    EXPECT_EQ(e->params[3].text, "AppsFlyerAdRevenueMediationNetworkTypeApplovinMax");
    EXPECT_TRUE(e->params[4].isNumber);
    EXPECT_DOUBLE_EQ(e->params[4].number, 0.02);
  }
  EXPECT_EQ(world.Count("rw_success"), 1);
  ASSERT_EQ(world.revenue.records.size(), 1u);
  const AdRevenueRecord& r = world.revenue.records[0];
  EXPECT_EQ(r.currency, "USD");
  ASSERT_EQ(r.parameters.size(), 5u);
  EXPECT_EQ(r.parameters[0], (std::pair<std::string, std::string>{"source", "button_speed"}));
  // This is the first rewarded advert of a new handler and world, hence "1", and it is passed as a
  // text.
  EXPECT_EQ(r.parameters[1], (std::pair<std::string, std::string>{"rewarded_count_in_session", "1"}));
}

// Waits of 1, 2, 4 ... 64, 64 s of real time between failed loads, whatever the time scale;
// a successful load starts over.
TEST(RewardedAdDisplayHandlerTest, FailedLoadsBackOffOnRealTimeUntilOneLoads) {
  AdWorld world;
  RewardedAdDisplayHandler handler(world.mediation);
  // Stops game time before the handler starts, so a wait measured in game time would never end and
  // the loop below would collect no loads.
  engine::Time::SetTimeScale(0);
  handler.Initialize("unit");
  std::vector<double> loadTimes;
  constexpr double kDt = 0.05;
  // The nine waits add up to 1+2+4+8+16+32+64+64+64 = 255 s, well inside the limit of 500 s, which
  // ends the loop if loads stop coming.
  while (loadTimes.size() < 9 && engine::Time::UnscaledTime() < 500) {
    const int before = world.mediation.loads[1];
    world.Frames(1, kDt);
    if (world.mediation.loads[1] != before) {
      loadTimes.push_back(engine::Time::UnscaledTime());
      // Failing the load in the frame that made it starts the next wait there, so the difference
      // between two entries is the wait itself.
      world.mediation.Fire(kRewarded, &AdCallbacks::loadFailed);
    }
  }
  ASSERT_EQ(loadTimes.size(), 9u);
  const double expected[] = {1, 2, 4, 8, 16, 32, 64, 64, 64};
  for (size_t i = 0; i < 9; ++i)
    EXPECT_NEAR(loadTimes[i] - (i == 0 ? 0.0 : loadTimes[i - 1]), expected[i], 2 * kDt) << "wait " << i;
  EXPECT_EQ(engine::Time::GameTime(), 0) << "the game's time stood still throughout";
  world.mediation.Fire(kRewarded, &AdCallbacks::loaded);
  EXPECT_EQ(handler.LoadRetryAttempt(), 0);
  // The wait doubles from 2^0 = 1 s to 2^5 = 32 s, and from attempt 6 on it stays at 64 s.
  for (int attempt = 0; attempt <= 8; ++attempt)
    EXPECT_EQ(AdLoadBackOff::DelaySeconds(attempt), attempt < 6 ? std::ldexp(1.0f, attempt) : 64.0f);
}

// ---------------------------------------------------------------- interstitial

TEST(InterstitialAdDisplayHandlerTest, LevelRuleCountsFromTheFirstLevelInSteps) {
  // The rows fit one rule: a level asks when its distance from first is a multiple of frequency,
  // also below first. With 3 and 2, level 1 is two away and asks, level 2 is one away and does
  // not. A frequency of 0 leaves just the first level itself, so 3 asks and 4 does not.
  struct Case {
    int64_t highest, first, frequency;
    bool requests;
  } cases[] = {{1, 3, 2, true},  {2, 3, 2, false}, {3, 3, 2, true},  {4, 3, 2, false}, {5, 3, 2, true},
               {7, 3, 2, true},  {6, 3, 2, false}, {3, 3, 0, true},  {4, 3, 0, false}, {2, 3, 0, false},
               {0, 3, 1, true},  {9, 3, 1, true}};
  for (const Case& c : cases)
    EXPECT_EQ(InterstitialAdDisplayHandler::LevelRequests(c.highest, c.first, c.frequency), c.requests)
        << c.highest << " from " << c.first << " every " << c.frequency;
}

// Notes the game time of each notice and show request. It registers its own address, so it must
// stay in place while it lives, and it unregisters before that address goes away.
struct InterRecorder {
  InterRecorder() {
    EventManager::RegisterHandler(this, &InterRecorder::OnNotice);
    EventManager::RegisterHandler(this, &InterRecorder::OnShow);
  }
  ~InterRecorder() {
    EventManager::UnregisterHandler(this, &InterRecorder::OnNotice);
    EventManager::UnregisterHandler(this, &InterRecorder::OnShow);
  }
  void OnNotice(FirstInterBeforeFiveSecondsEvent&) { notices.push_back(engine::Time::GameTime()); }
  void OnShow(IntersitialShowEvent&) { shows.push_back(engine::Time::GameTime()); }
  std::vector<double> notices;
  std::vector<double> shows;
};

// The time loop of frequency mode: notice at 235 s, requests at 240 s and every 60 s of game
// time after; the seconds inside the adverts do not count, and a second first touch starts no
// second loop.
TEST(InterstitialAdDisplayHandlerTest, TimeLoopCountsGameTimeFromTheFirstTouch) {
  AdWorld world;
  // The table goes to the service before the handler is built and initialised, so the handler
  // finds frequency mode already switched on.
  auto table = std::make_unique<RemoteValueTable>();
  table->Set("is_inter_frequency_based", true);
  RemoteConfigService::Install(std::move(table));
  InterRecorder recorder;
  InterstitialAdDisplayHandler handler(world.mediation);
  handler.Initialize("inter");
  world.mediation.ready[0] = true;
  AdvertFirstInputEvent::Create().Send();
  // If this touch started a loop of its own, there would be two notices and more than three show
  // requests below.
  AdvertFirstInputEvent::Create().Send();
  constexpr double kDt = 0.05;
  // Ends after the third request at 360 s and well before a fourth could come at 420 s.
  while (engine::Time::GameTime() < 365) {
    const int before = world.mediation.shows[0];
    world.Frames(1, kDt);
    if (world.mediation.shows[0] != before) {
      EXPECT_EQ(engine::Time::TimeScale(), 0);
      world.mediation.Fire(kInter, &AdCallbacks::displayed);
      // The time scale is 0 here, so game time does not move. A loop that counted these seconds
      // would make its second request at game time 295 instead of 300, far outside the tolerance
      // of 0.1 s.
      world.Frames(100, kDt);  // five real seconds of advert
      world.mediation.Fire(kInter, &AdCallbacks::hidden);
      EXPECT_EQ(engine::Time::TimeScale(), 1);
      world.mediation.ready[0] = true;
    }
  }
  ASSERT_EQ(recorder.notices.size(), 1u);
  EXPECT_NEAR(recorder.notices[0], 235, 2 * kDt);
  ASSERT_EQ(recorder.shows.size(), 3u);
  EXPECT_NEAR(recorder.shows[0], 240, 2 * kDt);
  EXPECT_NEAR(recorder.shows[1], 300, 2 * kDt);
  EXPECT_NEAR(recorder.shows[2], 360, 2 * kDt);
  EXPECT_EQ(world.Count("inter_displayed"), 3);
  // Takes the table out again, so that frequency mode does not stay installed after this test.
  RemoteConfigService::Install(nullptr);
}

TEST(InterstitialAdDisplayHandlerTest, ARequestWithoutAnAdvertRetriesEveryTwoSecondsUntilOneShows) {
  AdWorld world;
  InterstitialAdDisplayHandler handler(world.mediation);
  handler.Initialize("inter");
  LevelLoadedEvent::Create(nullptr, nullptr, 0, 0).Send();  // the level rule's defaults ask at every load
  // Long enough for retries at about 2 s and 4 s, which find no advert ready.
  world.RealSeconds(5);
  EXPECT_EQ(world.mediation.shows[0], 0);
  world.mediation.ready[0] = true;
  // Slightly more than one retry interval, so a retry falls inside this wait wherever the last one
  // was.
  world.RealSeconds(2.1);
  EXPECT_EQ(world.mediation.shows[0], 1) << "the next retry finds it";
  world.mediation.Fire(kInter, &AdCallbacks::displayFailed);
  EXPECT_EQ(engine::Time::TimeScale(), 1) << "a display failure gives the game its time back";
  // Five retry intervals, so a retry loop that was still running would have had several chances to
  // show again.
  world.RealSeconds(10);
  EXPECT_EQ(world.mediation.shows[0], 1) << "the request was served; no more retries";
}

TEST(InterstitialAdDisplayHandlerTest, DisplayedCountSurvivesInTheStoredPreferences) {
  AdWorld world;
  InterstitialAdDisplayHandler handler(world.mediation);
  handler.Initialize("inter");
  for (int i = 0; i < 2; ++i) {
    world.mediation.ready[0] = true;
    // Called directly, without the level rule or the time loop, so each pass shows exactly when
    // the test wants it.
    handler.Show();
    world.mediation.Fire(kInter, &AdCallbacks::displayed);
    world.mediation.Fire(kInter, &AdCallbacks::revenuePaid);
    world.mediation.Fire(kInter, &AdCallbacks::hidden);
  }
  // Collects the first parameter of each inter_displayed record: the running count, which must
  // rise from 1 to 2 over the two adverts.
  std::vector<double> counts;
  for (const auto& r : world.analytics.records)
    if (r.name == "inter_displayed") counts.push_back(r.params.at(0).number);
  EXPECT_EQ(counts, (std::vector<double>{1, 2}));
  ASSERT_EQ(world.revenue.records.size(), 2u);
  EXPECT_EQ(world.revenue.records[1].parameters[0],
            (std::pair<std::string, std::string>{"interstitial_count_in_session", "2"}));
}

// ---------------------------------------------------------------- banner and MRec

TEST(BannerAdDisplayHandlerTest, TheBannerLoadsAtStartAndTheMRecOnlyAfterAFailedLoad) {
  AdWorld world;
  BannerAdDisplayHandler banner(world.mediation);
  MrecAdDisplayHandler mrec(world.mediation);
  banner.Initialize("banner");
  mrec.Initialize("mrec");
  // Enough for the banner's first load, while the MRec, though initialised too, must not have
  // asked for anything.
  world.RealSeconds(1.2);
  EXPECT_EQ(world.mediation.loads[2], 1);
  EXPECT_EQ(world.mediation.loads[3], 0);
  banner.Show();
  EXPECT_EQ(world.mediation.shows[2], 1);
  EXPECT_EQ(world.Count("banner_shown"), 1);
  // Reporting a failed load is what sets the MRec going; its load then follows within the next 1.2
  // s.
  world.mediation.Fire(AdFormat::MRec, &AdCallbacks::loadFailed);
  world.RealSeconds(1.2);
  EXPECT_EQ(world.mediation.loads[3], 1);
}

}  // namespace
}  // namespace presswork

namespace presswork {
namespace {

// The package answers the SDK's requests with its handlers once the service has started; a
// rewarded request before that fails at once instead of hanging.
TEST(RevenuePackageTest, RequestsReachTheHandlersOnceTheServiceHasStarted) {
  AdWorld world;
  RevenuePackage package(world.mediation);
  EXPECT_EQ(package.Priority(), 2);
  engine::Task<> init = package.Initialize();
  // Initialisation is a task that the engine runs over frames. It stays unfinished until the
  // service reports its start, so the two frames below bring it to that wait and not to its end.
  world.engine.Routines().Start(init);
  world.Frames(2);
  int failures = 0, successes = 0;
  ZephelOnRewardedRequestedEvent::Create("button_speed", [&] { ++successes; }, [&] { ++failures; }, {}, {}).Send();
  EXPECT_EQ(failures, 1) << "before the service started";
  // The package must have left its callback with the fake by now; calling an empty one on the next
  // line would break the test instead of failing it cleanly.
  ASSERT_TRUE(world.mediation.started);
  world.mediation.started();
  world.Frames(2);
  ASSERT_TRUE(init.IsDone());
  ASSERT_NE(package.Rewarded(), nullptr);
  world.mediation.ready[1] = true;
  // The same request as before the start now reaches the handler and shows the advert, so failures
  // is not raised a second time.
  ZephelOnRewardedRequestedEvent::Create("button_speed", [&] { ++successes; }, [&] { ++failures; }, {}, {}).Send();
  EXPECT_EQ(world.mediation.shows[1], 1);
  world.mediation.Fire(AdFormat::Rewarded, &AdCallbacks::receivedReward);
  world.mediation.Fire(AdFormat::Rewarded, &AdCallbacks::hidden);
  EXPECT_EQ(successes, 1);
  ZephelOnBannerRequestedEvent::Create().Send();
  EXPECT_EQ(world.mediation.shows[2], 1);
  package.DeInitialize();
  // The banner was shown once before DeInitialize, so a count still at 1 proves that this event
  // found no listener.
  ZephelOnBannerRequestedEvent::Create().Send();
  EXPECT_EQ(world.mediation.shows[2], 1) << "no longer listening";
}

}  // namespace
}  // namespace presswork
