/*
 * Checks how the framework system passes the game's requests on to the SDK side of the event bus,
 * and what it remembers of levels and adverts. A recorder listens on the SDK side from before the
 * system exists, so it also hears what is sent during start-up. Each test starts the system by
 * asking the registry for it, then moves time on with fixed steps and reads the recorder's counts
 * or the system's own values. The order matters: the interstitial hook and the banner wait come
 * into play only some time after the start, so the tests step frames before they rely on them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AdvertSourceStub.h"
#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "src/framework/events/EventManager.h"
#include "src/app/levels/LevelData.h"
#include "src/app/levels/LevelSystem.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/KeyboardState.h"
#include "src/sdk/SdkEvents.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// What reaches the SDK side of the bus.
struct SdkRecorder {
  // Registered in the constructor, since the recorder is a member of the fixture and so is built
  // before SetUp and before the system starts; a later registration would miss the loading stages.
  SdkRecorder() {
    EventManager::RegisterHandler(this, &SdkRecorder::OnPercentage);
    EventManager::RegisterHandler(this, &SdkRecorder::OnBanner);
    EventManager::RegisterHandler(this, &SdkRecorder::OnInter);
    EventManager::RegisterHandler(this, &SdkRecorder::OnRewarded);
  }
  // Each handler is bound to this object, so the same four have to be taken off again, or the bus
  // would call into a recorder that is gone.
  ~SdkRecorder() {
    EventManager::UnregisterHandler(this, &SdkRecorder::OnPercentage);
    EventManager::UnregisterHandler(this, &SdkRecorder::OnBanner);
    EventManager::UnregisterHandler(this, &SdkRecorder::OnInter);
    EventManager::UnregisterHandler(this, &SdkRecorder::OnRewarded);
  }
  void OnPercentage(SetGameOpenLoadingPercentageEvent& e) {
    percentages.push_back(e.Percentage);
    // The system listens to the game's requests from before the 80 per cent stage on.
    if (e.Percentage == 80) ShowInterstitialAdEvent::Create().Send();
  }
  // Notes the game time of the request as well as the count, so a test can tell a banner that came
  // too early; -1 means none has come yet.
  void OnBanner(ZephelOnBannerRequestedEvent&) {
    ++banners;
    bannerGameTime = engine::Time::GameTime();
  }
  void OnInter(ZephelOnInterRequestedEvent&) { ++inters; }
  // Keeps a copy of the event, callbacks included, so that a test can run them after the sending
  // is over.
  void OnRewarded(ZephelOnRewardedRequestedEvent& e) { rewarded.push_back(e); }

  std::vector<int32_t> percentages;
  int banners = 0;
  double bannerGameTime = -1;
  int inters = 0;
  std::vector<ZephelOnRewardedRequestedEvent> rewarded;
};

class FrameworkSystemTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    folder = test::FreshTestFolder("framework");
    // Set before a system is asked for, so that whatever reads the data path at start-up finds
    // this test's own empty folder.
    engine.GetPlatform().SetPersistentDataPath(folder.string());
  }
  void TearDown() override {
    // The engine quits while the folder is still there, in case something is written on the way
    // out. The error code form of remove_all keeps a failed removal from throwing out of the
    // teardown.
    engine.Quit();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  FrameworkSystem& Start() {
    // The lookup is what starts the system: when it returns, the four loading stages have already
    // been sent.
    FrameworkSystem* system = Vantor::GetSystem<FrameworkSystem>();
    EXPECT_NE(system, nullptr);
    return *system;
  }

  fs::path folder;
  SdkRecorder sdk;
};

TEST_F(FrameworkSystemTest, ReportsTheLoadingStagesInOrderWhileItStarts) {
  Start();
  EXPECT_EQ(sdk.percentages, (std::vector<int32_t>{25, 40, 60, 80}));
  EXPECT_EQ(sdk.inters, 1) << "the request sent at 80 per cent was forwarded";
  EXPECT_EQ(sdk.banners, 0);
}

TEST_F(FrameworkSystemTest, RequestsTheBannerOnceHalfASecondOfGameTimeAfterStart) {
  Start();
  // Four steps make 0.4 s, short of the half second; two more make 0.6 s and the banner is due.
  // The 20 steps after that would show a repeating timer.
  Step(4, 0.1);
  EXPECT_EQ(sdk.banners, 0) << "not before 0.5 s";
  Step(2, 0.1);
  EXPECT_EQ(sdk.banners, 1);
  EXPECT_GE(sdk.bannerGameTime, 0.5);
  Step(20, 0.1);
  EXPECT_EQ(sdk.banners, 1) << "once per start";
}

TEST_F(FrameworkSystemTest, BannerWaitStandsStillWhileTheTimeScaleIsZero) {
  // Stopped before the start, so the wait begins at scale 0: 30 steps of 0.1 s add no game time.
  // After the scale is back to 1 the full half second is still to run, so 0.4 s is too early and
  // 0.6 s is enough.
  engine::Time::SetTimeScale(0);
  Start();
  Step(30, 0.1);
  EXPECT_EQ(sdk.banners, 0);
  engine::Time::SetTimeScale(1);
  Step(4, 0.1);
  EXPECT_EQ(sdk.banners, 0);
  Step(2, 0.1);
  EXPECT_EQ(sdk.banners, 1);
}

TEST_F(FrameworkSystemTest, RewardedRequestReachesTheSdkWithItsSenderAndCallbacks) {
  Start();
  std::vector<std::string> called;
  ShowRewardedVideoEvent::Create(
      "PrintMachineUpgradeButton", [&] { called.push_back("completed"); }, [&] { called.push_back("failed"); },
      [&] { called.push_back("skip"); }, [&] { called.push_back("editor"); })
      .Send();
  ASSERT_EQ(sdk.rewarded.size(), 1u);
  ZephelOnRewardedRequestedEvent& request = sdk.rewarded[0];
  EXPECT_EQ(request.cause, "PrintMachineUpgradeButton");
  // Each callback writes a word of its own, so two of them swapped on the way to the SDK would
  // show in the list.
  request.onSuccess();
  request.onFail();
  request.onSkip();
  request.onEditor();
  EXPECT_EQ(called, (std::vector<std::string>{"completed", "failed", "skip", "editor"}));

  ShowRewardedVideoEvent::Create("OfflineEarning", [] {}).Send();
  ASSERT_EQ(sdk.rewarded.size(), 2u);
  EXPECT_EQ(sdk.rewarded[1].cause, "OfflineEarning");
  EXPECT_FALSE(sdk.rewarded[1].onFail) << "absent callbacks stay absent";

  // Compared with the count before, since the recorder's own request at 80 per cent has already
  // added one.
  const int before = sdk.inters;
  ShowInterstitialAdEvent::Create().Send();
  EXPECT_EQ(sdk.inters, before + 1);
}

// No advert can be offered until an advert source is installed and says one is ready.
TEST_F(FrameworkSystemTest, RewardedIsReadyOnlyWhenTheAdvertSourceSaysSo) {
  FrameworkSystem& system = Start();
  EXPECT_FALSE(system.IsRewardedReady()) << "no advert source";
  test::AdvertSourceStub source;
  for (bool ready : {false, true, false}) {
    source.ready = ready;
    source.Install();
    EXPECT_EQ(system.IsRewardedReady(), ready);
  }
  // The source still says ready when it is taken away, so a false answer can come only from its
  // absence.
  source.ready = true;
  source.Uninstall();
  EXPECT_FALSE(system.IsRewardedReady()) << "the source was taken away";
}

TEST_F(FrameworkSystemTest, CopiesTheLevelFieldsOnEveryLevelLoad) {
  FrameworkSystem& system = Start();
  LevelSystem* levels = Vantor::GetSystem<LevelSystem>();
  ASSERT_NE(levels, nullptr);
  LevelData factory("Factory");
  // The number is set before the load is announced, because the system copies it at that moment.
  // The second level, with another number and name, shows that the copy is renewed and not made
  // once.
  levels->SetCurrentLevelNumber(3);
  levels->LevelLoaded(&factory, nullptr);
  EXPECT_EQ(system.CurrentLevelIndex(), 3);
  EXPECT_EQ(system.HighestLevelNumber(), levels->HighestLevelNumber());
  EXPECT_EQ(system.LevelName(), "Factory");

  LevelData bonus("Bonus");
  levels->SetCurrentLevelNumber(4);
  levels->LevelLoaded(&bonus, nullptr);
  EXPECT_EQ(system.CurrentLevelIndex(), 4);
  EXPECT_EQ(system.LevelName(), "Bonus");
}

TEST_F(FrameworkSystemTest, RemembersWhenTheLastInterstitialWasDisplayed) {
  FrameworkSystem& system = Start();
  InterstitialDisplayedHook::Get().Emit();
  EXPECT_EQ(system.LastTimeInterstitialShown(), 0.0f) << "the hook is watched only once the game has started";
  // Ten steps of 0.1 s bring the game time to about 1 s; the lower bound of 0.9 below keeps the
  // comparison from passing with both times at zero.
  Step(10, 0.1);
  InterstitialDisplayedHook::Get().Emit();
  EXPECT_FLOAT_EQ(system.LastTimeInterstitialShown(), static_cast<float>(engine::Time::GameTime()));
  EXPECT_GT(system.LastTimeInterstitialShown(), 0.9f);

}

// Whether or not the registry still lives to de-initialise it, a destroyed system leaves the
// hook, which outlives it.
TEST_F(FrameworkSystemTest, DestroyedSystemStopsListening) {
  // The first pass destroys the registry at its end and checks that it is gone, so the second pass
  // begins without one. Swapping the two values would lose that.
  for (bool registryAlive : {true, false}) {
    SCOPED_TRACE(registryAlive ? "de-initialised" : "dying without the registry");
    if (registryAlive) Vantor::Instance();
    FrameworkSystem& system = Start();
    // The system joins the hook only once the game has started; without these steps the count
    // would still be 0 and its return to 0 below would prove nothing.
    Step(10, 0.1);
    ASSERT_EQ(InterstitialDisplayedHook::Get().Count(), 1u);
    engine::DestroyImmediate(system.GetSceneObject());
    EXPECT_EQ(InterstitialDisplayedHook::Get().Count(), 0u);
    // A listener left behind would be called here on a destroyed system.
    InterstitialDisplayedHook::Get().Emit();
    if (registryAlive) {
      engine::DestroyImmediate(Vantor::Instance()->GetSceneObject());
      ASSERT_FALSE(Vantor::HasInstance());
    }
  }
}

TEST_F(FrameworkSystemTest, F5RequestsAnInterstitialOnlyWithAKeyboard) {
  Start();
  Step(2);
  // This one is the request sent at 80 per cent; the frames run so far have added none, as no
  // keyboard is installed.
  EXPECT_EQ(sdk.inters, 1);

  bool f5Down = true;
  // The key state is read through a reference to the local flag, so clearing the flag below acts
  // as letting the key go.
  KeyboardState::Install([&](DebugKey key) { return key == DebugKey::F5 && f5Down; });
  engine::test::LogRecorder log;
  Step();
  EXPECT_EQ(sdk.inters, 2);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
  EXPECT_EQ(log.entries[0].message, "Key pressed");
  f5Down = false;
  Step();
  EXPECT_EQ(sdk.inters, 2);
  // An empty function takes the keyboard away again; the installed one refers to a local and must
  // not outlive this test.
  KeyboardState::Install({});
}

}  // namespace
}  // namespace presswork
