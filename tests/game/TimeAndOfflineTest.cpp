/*
 * Checks how saved times and a movable platform clock decide the offline earning offer, the play
 * time counters and the rate-us day. Most tests build a small set of systems through Launch, whose
 * callback fills in the save after it is read and before the time and offline systems start; one
 * test runs the whole game twice instead. Time away is simulated by shifting the platform's clock
 * offset, so no test waits for real time. A Recorder collects the events sent. A launch that
 * should hand its state to the next one has to be paused before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ConsentedGame.h"
#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"
#include "src/game/GameData.h"
#include "src/game/StartupScene.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/WindowSystem.h"
#include "src/game/WindowTemplates.h"
#include "src/economy/OfflineEarningEvents.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/economy/TimeEvents.h"
#include "src/economy/TimeSystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// The tests write and read the save directly under these keys, so they must stay equal to the ones
// the systems use; with another key a seeded time would go unnoticed.
constexpr const char* kLastSeenKey = "Vantor.OfflineEarningSaverKey.DateTime";
constexpr const char* kFirstLoginKey = "Vantor.Time.FirstApplicationLoginDateTimeKey";

struct Recorder {
  std::vector<float> offers;
  int rateUsDays = 0;
  // The tests compare this value with minutes: ten minutes away arrives as 10.
  void OnOffer(ShowOfflineEarningPopUpEvent& e) { offers.push_back(e.Hours); }
  void OnRateUsDay(RateUsShowDayEvent&) { ++rateUsDays; }
  void Listen() {
    EventManager::RegisterHandler(this, &Recorder::OnOffer);
    EventManager::RegisterHandler(this, &Recorder::OnRateUsDay);
  }
};

void OpenFolder(engine::Engine& e, const std::string& folder) {
  e.GetPlatform().SetPersistentDataPath(folder);
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
}

// Reads the running engine's clock including its offset, so the result moves with SetClockOffset,
// and an engine must exist when it is called.
DateTime UtcNow() {
  return DateTime::FromUnixSeconds(engine::Engine::Get().GetPlatform().UtcNow(), DateTimeKind::Utc);
}

// The systems these features stand on, started from a save that before() may fill in; before()
// runs once the save system exists and before the time and offline systems start.
struct Launch {
  // The recorder listens before the scene loads, since the rate-us event is sent during the start.
  // The scene's function captures this constructor's arguments by reference, so it has to run
  // before the constructor returns; LoadScene and the three frames see to that.
  Launch(const std::string& folder, std::function<void(SaveSystem&)> before) {
    OpenFolder(engine, folder);
    recorder.Listen();
    engine.Scenes().SetBuildList({{"Scenes/Startup.scene", [&](engine::Scene& s) {
                                     engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                     engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                                     systems.AddComponent<AppSystem>(AppSettings{});
                                     systems.AddComponent<SaveSystem>();
                                     SaveSystem& save = *Vantor::GetSystem<SaveSystem>();  // reads the file
                                     // The game states open their windows.
                                     systems.AddComponent<WindowSystem>(FrameworkWindowTemplates());
                                     systems.AddComponent<GameStateSystem>();
                                     systems.AddComponent<RemoteConfigurationSystem>();
                                     systems.AddComponent<FrameworkSystem>();
                                     // Placed between the two groups on purpose: the save has been
                                     // read, so values set here are not overwritten by the file,
                                     // and the remote configuration exists, so a case can change
                                     // it too. TimeSystem and OfflineEarningSystem come later and
                                     // start from these values.
                                     if (before) before(save);
                                     systems.AddComponent<TimeSystem>();
                                     systems.AddComponent<OfflineEarningSystem>();
                                   }}});
    engine.Scenes().LoadScene(0);
    Frames(3);
  }
  // Only quits, without a pause; a test that needs its state in the next launch calls
  // NotifyPause(true) itself first.
  ~Launch() { engine.Quit(); }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  OfflineEarningSystem& Offline() { return *Vantor::GetSystem<OfflineEarningSystem>(); }
  TimeSystem& Time() { return *Vantor::GetSystem<TimeSystem>(); }
  GameStateSystem& States() { return *Vantor::GetSystem<GameStateSystem>(); }
  // Declared before the recorder and so destroyed after it; the Quit above still runs while both
  // are alive.
  engine::Engine engine;
  Recorder recorder;
};

class TimeAndOfflineTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = test::FreshTestFolder("offline"); }
  void TearDown() override { fs::remove_all(folder); }
  // For tests that launch once per table row: without an empty folder, the save of one row would
  // decide the outcome of the next.
  void Renew() {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  std::string folder;
};

struct AwayCase {
  const char* name;
  bool seenBefore;      // false: the first launch
  double awaySeconds;   // the clock moved by this since the last-seen time was saved
  // No value means that no offer event is sent at all, which is not the same as an offer of zero.
  std::optional<float> offeredMinutes;
  // What the earnings are computed from. It can be less than the offered minutes, because the paid
  // time is capped.
  float paidMinutes;
};

TEST_F(TimeAndOfflineTest, TheAbsenceDecidesTheOfferAndItsBudget) {
  // Three minutes fall below the shortest absence that is offered and five are enough. Ten hours
  // are offered as 600 minutes but paid as 240, the cap. A negative absence counts as none, and
  // without a last-seen time there is no absence to measure, however far the clock has moved.
  const AwayCase cases[] = {
      {"away 3 minutes", true, 3 * 60, std::nullopt, 0},
      {"away 5 minutes", true, 5 * 60, 5, 5},
      {"away 10 hours", true, 10 * 3600, 600, 240},
      {"clock set back an hour", true, -3600, std::nullopt, 0},
      {"first launch", false, 10 * 3600, std::nullopt, 0},
  };
  for (const AwayCase& c : cases) {
    SCOPED_TRACE(c.name);
    Renew();
    Launch run(folder, [&](SaveSystem& save) {
      // Saved before the clock moves; the other way round both times would shift together and the
      // absence would be zero.
      if (c.seenBefore) save.Set<DateTime>(kLastSeenKey, UtcNow());
      engine::Engine::Get().GetPlatform().SetClockOffset(c.awaySeconds);
    });
    OfflineEarningSystem& offline = run.Offline();
    EXPECT_TRUE(run.recorder.offers.empty()) << "nothing is offered before the game is playing";
    run.States().StartGame();
    run.Frames(2);
    if (c.offeredMinutes) {
      EXPECT_EQ(run.recorder.offers, std::vector<float>{*c.offeredMinutes});
    } else {
      EXPECT_TRUE(run.recorder.offers.empty());
    }
    // True in every row, even where nothing was offered: it says that the launch's decision has
    // been made, not that the player saw a panel.
    EXPECT_TRUE(offline.ShowedPanel());
    EXPECT_EQ(offline.ActiveMinutes(), c.paidMinutes);

    // Each currency's budget is 600 seconds of its own rate, scaled by the paid minutes.
    offline.SetCurrecyMoneySecondsValue(1);
    offline.SetCurrecyGoldSecondsValue(2);
    offline.SetCurrencyCryptoSecondsValue(3);
    offline.SetCurrencyThirdCurrencySecondsValue(4);
    offline.SetCurrencyFourthCurrencySecondsValue(5);
    // Five paid minutes give 600 x 5 / 240 = 12.5 seconds of earnings, so 12.5 money and 25 gold;
    // the full 240 minutes give 600 and 1200; no paid minutes give 0 for each currency.
    const float budget = 600 * c.paidMinutes / 240;
    EXPECT_FLOAT_EQ(offline.GetMoneyEarningValue(), budget * 1);
    EXPECT_FLOAT_EQ(offline.GetGoldEarningValue(), budget * 2);
    EXPECT_FLOAT_EQ(offline.GetCryptoEarningValue(), budget * 3);
    EXPECT_FLOAT_EQ(offline.GetThirdCurrencyEarningValue(), budget * 4);
    EXPECT_FLOAT_EQ(offline.GetFourthCurrencyEarningValue(), budget * 5);
  }
}

TEST_F(TimeAndOfflineTest, TheUpgradeRaisesTheBudgetAndIsSaved) {
  {
    Launch run(folder, [](SaveSystem& save) {
      save.Set<DateTime>(kLastSeenKey, UtcNow());
      engine::Engine::Get().GetPlatform().SetClockOffset(5 * 60);
    });
    run.States().StartGame();
    run.Frames(2);
    OfflineEarningSystem& offline = run.Offline();
    offline.SetCurrecyMoneySecondsValue(1);
    EXPECT_FLOAT_EQ(offline.GetMoneyEarningValue(), 12.5f) << "600 x 5 / 240";
    // Takes effect on the offer already made: the paid minutes stay 5 and only the budget grows,
    // so the same getter returns more at once.
    UpgradeMaxOfflineEarningEvent::Create(900).Send();
    EXPECT_FLOAT_EQ(offline.GetMoneyEarningValue(), 18.75f) << "900 x 5 / 240";
    // Has the raised budget saved before the block ends this launch.
    run.engine.NotifyPause(true);
  }
  Launch run(folder, nullptr);
  EXPECT_EQ(run.Offline().EarningValue(), 900);
  EXPECT_EQ(run.Offline().GetMoneyEarningValue(), 0) << "the rates are live data of a session";
}

// The whole game: a first launch, then a second ten minutes later.
TEST_F(TimeAndOfflineTest, TheLastSeenTimeStaysFrozenUntilTheOfferRan) {
  static const GameData data = *LoadGameData(DefaultDataRoot()).data;
  // Declared outside the block to carry the time over to the second launch.
  DateTime lastSeenAtQuit;
  {
    engine::Engine e;
    Recorder recorder;
    recorder.Listen();
    OpenFolder(e, folder);
    e.Scenes().SetBuildList(test::ConsentedGameBuildList(data));
    e.Scenes().LoadScene(0);
    for (int i = 0; i < 5; ++i) e.Frame(1.0 / 60);
    auto* offline = Vantor::FindSystem<OfflineEarningSystem>();
    ASSERT_NE(offline, nullptr) << "the start-up holds the system";
    ASSERT_NE(Vantor::FindSystem<TimeSystem>(), nullptr);
    EXPECT_TRUE(offline->ShowedPanel()) << "a first launch offers nothing";
    // Compared within a second, because the clock keeps running between the system's last update
    // and this read.
    EXPECT_LT(std::abs(UtcNow().SecondsSince(offline->LastSeenDateTime())), 1.0) << "and follows the clock at once";
    Vantor::GetSystem<GameStateSystem>()->StartGame();
    e.Frame(1.0 / 60);
    EXPECT_TRUE(recorder.offers.empty());
    e.NotifyPause(true);
    // Read after the pause, so it is the time that the next launch should find in the save.
    lastSeenAtQuit = offline->LastSeenDateTime();
    e.Quit();
  }
  engine::Engine e;
  Recorder recorder;
  recorder.Listen();
  OpenFolder(e, folder);
  // Set before the scene loads, so the systems already see the ten minutes when they start.
  e.GetPlatform().SetClockOffset(10 * 60);
  e.Scenes().SetBuildList(test::ConsentedGameBuildList(data));
  e.Scenes().LoadScene(0);
  for (int i = 0; i < 30; ++i) e.Frame(1.0 / 60);
  auto* offline = Vantor::FindSystem<OfflineEarningSystem>();
  ASSERT_NE(offline, nullptr);
  EXPECT_FALSE(offline->ShowedPanel());
  EXPECT_EQ(offline->LastSeenDateTime(), lastSeenAtQuit) << "frozen while the offer waits for the playing state";
  SaveSystem& save = *Vantor::GetSystem<SaveSystem>();
  // A save made while the offer is pending must not store the present time; otherwise, ending the
  // app now would lose the ten minutes.
  save.SaveAll();
  EXPECT_EQ(save.Get<DateTime>(kLastSeenKey, {}), lastSeenAtQuit) << "a save meanwhile keeps the absence";
  EXPECT_TRUE(recorder.offers.empty());

  Vantor::GetSystem<GameStateSystem>()->StartGame();
  e.Frame(1.0 / 60);
  EXPECT_EQ(recorder.offers, std::vector<float>{10});
  EXPECT_EQ(offline->ActiveMinutes(), 10);
  // The offer went out in the frame before; one more frame lets the last-seen time move on to the
  // present.
  e.Frame(1.0 / 60);
  EXPECT_LT(std::abs(UtcNow().SecondsSince(offline->LastSeenDateTime())), 1.0) << "then it follows the clock";
  e.Frame(1.0 / 60);
  EXPECT_EQ(recorder.offers.size(), 1u) << "offered once per launch";
  e.Quit();
}

// A phone app comes back from the background more often than it starts: the time away is
// offered as at a start, once, when it is long enough.
TEST_F(TimeAndOfflineTest, ComingBackFromTheBackgroundOffersTheTimeAway) {
  struct Case {
    const char* name;
    double awaySeconds;
    std::vector<float> offers;
  };
  const Case cases[] = {
      {"two hours away", 2 * 3600, {120}},
      {"a minute away is too short", 60, {}},
      {"a clock set back is no time away", -3600, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Renew();
    // Last seen just now with the clock unmoved, so the start itself offers nothing and any offer
    // recorded later comes from the return.
    Launch run(folder, [](SaveSystem& save) { save.Set<DateTime>(kLastSeenKey, UtcNow()); });
    run.States().StartGame();
    run.Frames(2);
    ASSERT_TRUE(run.Offline().ShowedPanel());
    run.engine.NotifyPause(true);
    engine::Platform& platform = run.engine.GetPlatform();
    // Added to the present offset while the game is paused, so the jump is seen as time in the
    // background. Two hours are 7200 / 60 = 120 minutes.
    platform.SetClockOffset(platform.ClockOffset() + c.awaySeconds);
    run.engine.NotifyPause(false);
    run.Frames(3);
    EXPECT_EQ(run.recorder.offers, c.offers);
    if (!c.offers.empty()) {
      // Offered and paid minutes agree here because 120 lies below the cap of 240.
      EXPECT_EQ(run.Offline().ActiveMinutes(), c.offers.front());
    }
    run.Frames(3);
    EXPECT_EQ(run.recorder.offers.size(), c.offers.size()) << "offered once";
    EXPECT_LT(std::abs(UtcNow().SecondsSince(run.Offline().LastSeenDateTime())), 1.0) << "then it follows the clock";
  }
}

TEST_F(TimeAndOfflineTest, PlayTimeWithoutAdvertsSkipsFramesAtTimeScaleZero) {
  double withAds = 0;
  double withoutAds = 0;
  {
    Launch run(folder, nullptr);
    // Launch has already run three frames, so the counters are measured from here and not from
    // zero.
    const double ads0 = run.Time().TimeWithAds();
    const double noAds0 = run.Time().TimeWithoutAds();
    run.Frames(10, 0.1);
    // The ten frames that follow last 0.1 s each and count only in the time with adverts. That
    // counter gains 1.0 + 1.0 = 2.0 s, the other only the first 1.0 s.
    engine::Time::SetTimeScale(0);  // a full-screen advert
    run.Frames(10, 0.1);
    // Put back before the launch ends, so that the frames of the next one are not run at scale
    // zero.
    engine::Time::SetTimeScale(1);
    withAds = run.Time().TimeWithAds();
    withoutAds = run.Time().TimeWithoutAds();
    EXPECT_NEAR(withAds - ads0, 2.0, 1e-4);
    EXPECT_NEAR(withoutAds - noAds0, 1.0, 1e-4);
    run.engine.NotifyPause(true);
  }
  Launch run(folder, nullptr);
  EXPECT_GE(run.Time().TimeWithAds(), withAds) << "play time carries over to the next launch";
  EXPECT_GE(run.Time().TimeWithoutAds(), withoutAds);
  // The three frames of the new launch add about 0.05 s. The upper limit leaves room for them and
  // catches saved time that is added twice.
  EXPECT_LT(run.Time().TimeWithoutAds(), withoutAds + 0.5);
}

// Counted in a float, play time stopped gaining frames past 262 144 s (or gained whole float
// steps for each): three days in, the rate-us and offer timers that read it went wrong.
TEST_F(TimeAndOfflineTest, PlayTimeKeepsCountingFramesAfterDaysOfPlayAndLoadsFromAFloatSave) {
  // A frame of 1/60 s is a little more than half of that step, so a float sum would round each one
  // up to 1/32 s: 600 frames would gain 18.75 s instead of the 10 s expected below.
  constexpr double kDaysOfPlay = 262144;  // a float's step is 1/32 s here
  double withAds = 0;
  {
    Launch run(folder, [](SaveSystem& save) {
      // As saves were written when play time was a float.
      save.Set<float>("Vantor.Time.TimeWithAds", static_cast<float>(kDaysOfPlay));
      save.Set<float>("Vantor.Time.TimeWithoutAds", static_cast<float>(kDaysOfPlay));
    });
    const double ads0 = run.Time().TimeWithAds();
    const double noAds0 = run.Time().TimeWithoutAds();
    EXPECT_GE(ads0, kDaysOfPlay) << "the float save's play time is kept";
    // Together with the check above, this allows only for the few frames that Launch has run.
    EXPECT_LT(ads0, kDaysOfPlay + 1);
    EXPECT_GE(noAds0, kDaysOfPlay);
    run.Frames(600);
    EXPECT_NEAR(run.Time().TimeWithAds() - ads0, 10.0, 1e-6);
    EXPECT_NEAR(run.Time().TimeWithoutAds() - noAds0, 10.0, 1e-6);
    withAds = run.Time().TimeWithAds();
    run.engine.NotifyPause(true);
    // Looked up by type as well as key, so an entry still held as a float would not be found.
    EXPECT_NE(Vantor::GetSystem<SaveSystem>()->Data().Find<double>("Vantor.Time.TimeWithAds"), nullptr)
        << "saved as a double from now on, under the same key";
  }
  Launch run(folder, nullptr);
  EXPECT_GE(run.Time().TimeWithAds(), withAds);
  EXPECT_LT(run.Time().TimeWithAds(), withAds + 0.5);
}

// 2000 is a leap year, being divisible by 400, so 1 March is 31 + 29 + 1 = 61; 1900 is not, which
// gives 60. Each date is taken at 23:59:59, to show that the time of day does not push it into the
// next day.
TEST(TimeSystemTest, DayOfYearFollowsTheGregorianCalendar) {
  const struct {
    int year, month, day, expected;
  } cases[] = {{2024, 1, 1, 1},     {2024, 12, 31, 366}, {2023, 12, 31, 365}, {2000, 3, 1, 61},
               {1900, 3, 1, 60},    {1, 1, 1, 1},        {9999, 12, 31, 365}, {2026, 7, 4, 185}};
  for (const auto& c : cases)
    EXPECT_EQ(TimeSystem::DayOfYear(DateTime::FromCivil(c.year, c.month, c.day, 23, 59, 59)), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
}

struct LoginCase {
  const char* name;
  std::optional<DateTime> firstLogin;  // none: never logged in
  DateTime today;
  // The difference in days of the year at which the event is due; it must match exactly, so a
  // later day does not send it.
  int32_t targetDay;
  bool rateUsDay;
};

// Midnight in local time, the form in which the login times are compared below.
DateTime Day(int year, int month, int day) { return DateTime::FromCivil(year, month, day, 0, 0, 0, DateTimeKind::Local); }

TEST_F(TimeAndOfflineTest, TheRateUsDayCountsDaysOfTheYearSinceTheFirstLogin) {
  // 10 March 2026 is day 69 and 9 March day 68, so the difference is 1 and meets a target of 1.
  // From 8 March it is 2, which misses that target but meets a target of 2. With no earlier login,
  // today counts as the first one and the difference is 0.
  const LoginCase cases[] = {
      {"first login", std::nullopt, Day(2026, 3, 10), 1, false},
      {"same day", Day(2026, 3, 10), Day(2026, 3, 10), 1, false},
      {"next day", Day(2026, 3, 9), Day(2026, 3, 10), 1, true},
      {"two days later", Day(2026, 3, 8), Day(2026, 3, 10), 1, false},
      {"two days later, target 2", Day(2026, 3, 8), Day(2026, 3, 10), 2, true},
      // Days of the year, not days elapsed: over New Year the difference is -364.
      {"over New Year", Day(2025, 12, 31), Day(2026, 1, 1), 1, false},
  };
  for (const LoginCase& c : cases) {
    SCOPED_TRACE(c.name);
    Renew();
    Launch run(folder, [&](SaveSystem& save) {
      if (c.firstLogin) save.Set<DateTime>(kFirstLoginKey, *c.firstLogin);
      // Set before TimeSystem is added, as the event is decided while the systems start.
      Vantor::GetSystem<RemoteConfigurationSystem>()->rateUsTargetOpenedDay = c.targetDay;
      // Midday of the case's day, in whatever zone the machine is in.
      engine::Platform& platform = engine::Engine::Get().GetPlatform();
      // Noon is twelve hours from either midnight, so the few frames that run cannot carry the
      // login into another day.
      const double noon = c.today.AddSeconds(12 * 3600).ToUnixSeconds();
      // Taking the present offset off LocalNow leaves the machine's own local time; its distance
      // to noon of the wanted day is the new offset.
      platform.SetClockOffset(noon - (platform.LocalNow() - platform.ClockOffset()));
    });
    EXPECT_EQ(run.recorder.rateUsDays, c.rateUsDay ? 1 : 0);
    // The clock stood at noon, yet the login is kept as the start of that day.
    EXPECT_EQ(run.Time().ApplicationLoginDateTime(), c.today);
    // A stored first login must be left alone; only a player without one gets today's date.
    EXPECT_EQ(run.Time().FirstApplicationLoginDateTime(), c.firstLogin.value_or(c.today));
  }
}

}  // namespace
}  // namespace presswork
