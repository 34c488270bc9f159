/*
 * Starts the whole game on a headless engine and checks what may hold it back before its own scene
 * loads: the consent window, the forced update window and the attribution managers. The fixture
 * keeps one data folder and one analytics sink per test, so Launch and Close can follow each other
 * several times and a later launch reads the preferences an earlier one left. Taps go through the
 * automation helpers and fail the test when no finger could reach the object. The last three tests
 * do without the fixture: one checks a plain mapping, the other two run a single manager's
 * Initialize as a routine on a bare engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConsentedGame.h"
#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "src/framework/BuildVersion.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/automation/Finger.h"
#include "src/automation/SdkReport.h"
#include "src/game/GameData.h"
#include "src/game/StartupScene.h"
#include "src/sdk/RemoteConfigSource.h"
#include "src/sdk/RemoteConfigs.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/attribution/ATTManager.h"
#include "src/sdk/attribution/AppsFlyerManager.h"
#include "src/sdk/attribution/FacebookManager.h"
#include "src/sdk/attribution/GDPRManager.h"
#include "src/sdk/core/ZephelCore.h"
#include "src/sdk/core/ZephelLocator.h"
#include "src/sdk/forcedupdate/ForcedUpdateManager.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// Keeps what the analytics service is told besides events.
struct PropertySink final : IAnalytics {
  void Event(std::string_view, AnalyticsParams) override {}
  void UserProperty(std::string_view name, std::string_view value) override {
    // Joined as name=value so one vector comparison checks names, values, order and the absence of
    // further properties.
    properties.emplace_back(std::string(name) + "=" + std::string(value));
  }
  // Both grants fold into one flag, so an entry is true only when neither was refused.
  void Consent(bool ad, bool analytics) override { consents.push_back(ad && analytics); }
  std::vector<std::string> properties;
  std::vector<bool> consents;
};

// The whole game from its first start, as a new player meets it, on one data folder.
class SdkStartTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  void SetUp() override {
    folder = test::FreshTestFolder("sdk-start");
    data = *LoadGameData(DefaultDataRoot()).data;
  }
  // Close comes first, so whatever the engine writes while it ends still finds its folder;
  // removing the folder earlier could let a late write bring it back.
  void TearDown() override {
    Close();
    fs::remove_all(folder);
  }
  // The order matters: the data path, the preferences, the sink and the remote values are all in
  // place before scene 0 loads, since the start-up reads them from its first frames. One second of
  // frames then runs, so a test that only calls Launch has already seen 60 frames.
  void Launch(std::unique_ptr<RemoteConfigSource> remote = nullptr) {
    // The engine owns the platform from the next line on; this raw pointer is kept to read the
    // opened URLs and is valid only until Close destroys the engine.
    platform = new engine::HeadlessPlatform(engine::DeviceFacts{});
    engine_ = std::make_unique<engine::Engine>(std::unique_ptr<engine::Platform>(platform));
    engine_->GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    Analytics::SetSink(&sink);
    if (remote) RemoteConfigService::Install(std::move(remote));
    engine_->Scenes().SetBuildList(GameBuildList(data));
    engine_->Scenes().LoadScene(0);
    Run(1);
  }
  void Close() {
    // Lets TearDown call Close again after a test has closed the game itself.
    if (!engine_) return;
    engine_->NotifyPause(true);
    engine_->Quit();
    engine_.reset();
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just under a whole
    // number loses no frame: Run(0.5) is 30 frames and Run(5) is 300.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine_->Frame(kFrame);
  }
  // A finger's tap on the object; false when no finger could touch it.
  bool Tap(const std::string& path) {
    std::string why;
    const auto point = automation::TouchPointOf(path, &why);
    if (!point) {
      // The reason is reported here, and the false result lets the caller's ASSERT_TRUE end the
      // test before it checks the effect of a tap that never happened.
      ADD_FAILURE() << why;
      return false;
    }
    automation::Tap(*engine_, *point, kFrame);
    return true;
  }
  // Agreed on an earlier start.
  void AgreedBefore() {
    // Writes through a store of its own to the file that Launch opens later, so it has to be
    // called before Launch, and Save has to put the value on disk by then.
    engine::PrefsStore store;
    store.Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    store.SetInt(GDPRManager::GDPR_SAVE_KEY, 1);
    store.Save();
  }
  static std::string TextOf(const std::string& path) {
    engine::SceneObject* o = automation::FindByPath(path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // A missing object or text yields a message naming the path, so a failed comparison tells what
    // was absent instead of dereferencing null.
    return t ? t->GetText() : "<no text at " + path + ">";
  }
  bool GameUp() const { return engine_->Scenes().GetSceneByName("Startup") != nullptr; }
  // Opens the file afresh, so it shows what has been written to disk and not what the running game
  // holds in memory. A key that was never stored gives "-1", which keeps it apart from a stored 0.
  std::string StoredPref(const char* key) {
    engine::PrefsStore store;
    store.Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    return std::to_string(store.GetInt(key, -1));
  }

  std::string folder;
  GameData data;
  // Analytics is given a pointer to this, so it lives in the fixture and outlasts each engine;
  // what it collects adds up over the launches of a test.
  PropertySink sink;
  engine::HeadlessPlatform* platform = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SdkStartTest, TheConsentWindowBlocksTheFirstStartUntilATapAgreesAndNeverShowsAgain) {
  Launch();
  Run(5);
  EXPECT_FALSE(GameUp()) << "the game waits for the agreement";
  EXPECT_TRUE(automation::SdkWaitsForPlayer());
  EXPECT_EQ(StoredPref(GDPRManager::GDPR_SAVE_KEY), "0") << "a missing agreement is stored as not yet given";
  ASSERT_TRUE(Tap(automation::kConsentAgreePath));
  Run(2);
  EXPECT_TRUE(GameUp());
  EXPECT_EQ(engine::FindSceneObject("GdprWindow"), nullptr);
  EXPECT_EQ(StoredPref(GDPRManager::GDPR_SAVE_KEY), "1") << "stored at once";
  Close();

  // Two further starts, to show that the agreement outlives more than the restart right after it
  // was given.
  for (int start = 0; start < 2; ++start) {
    // Made before Launch, because the line about the earlier agreement is logged during the start
    // itself.
    engine::test::LogRecorder log;
    Launch();
    EXPECT_TRUE(GameUp()) << "start " << start + 2 << " goes straight on";
    EXPECT_TRUE(log.Contains("#Attribution# User already agreed on gdpr"));
    EXPECT_FALSE(log.Contains("GDPR window showed"));
    Close();
  }
}

TEST_F(SdkStartTest, TheConsentWindowsLinksOpenInTheBrowserAndLeaveTheWindowUp) {
  Launch();
  // Neither tap is followed by an agreement, so the window has to survive both; the URLs are then
  // compared in the order of the taps.
  ASSERT_TRUE(Tap("GdprWindow/Panel/PrivacyPolicyButton"));
  ASSERT_TRUE(Tap("GdprWindow/Panel/TermsButton"));
  Run(0.5);
  EXPECT_EQ(platform->OpenedUrls(), (std::vector<std::string>{"https://presswork.example/privacy", "https://presswork.example/terms"}));
  EXPECT_TRUE(automation::SdkWaitsForPlayer()) << "reading the terms is not agreeing to them";
  EXPECT_FALSE(GameUp());
}

TEST_F(SdkStartTest, TheInstallIsOrganicStoredOnceAndTrackingIsNotDetermined) {
  AgreedBefore();
  Launch();
  Run(1);
  const AppsFlyerManager* appsFlyer = ZephelLocator::FindExisting<AppsFlyerManager>();
  ASSERT_NE(appsFlyer, nullptr);
  // Copied out, because the engine is closed before the second launch compares its id with this
  // one.
  const std::string id = appsFlyer->Install().InstallId();
  EXPECT_EQ(id.size(), 36u);
  EXPECT_TRUE(appsFlyer->Install().IsFirstLaunch());
  EXPECT_EQ(sink.properties, (std::vector<std::string>{"attribution_status=Organic"}))
      << "an organic install sets only its status";
  EXPECT_FALSE(sink.consents.empty());
  // Only the last report counts here; what was reported before it is left open.
  EXPECT_TRUE(sink.consents.back()) << "both storages granted";
  EXPECT_EQ(ZephelLocator::FindExisting<ATTManager>()->Status(), "not_determined");
  EXPECT_FALSE(ZephelLocator::FindExisting<FacebookManager>()->Settings().advertiserTracking);
  EXPECT_EQ(ZephelLocator::FindExisting<FacebookManager>()->AppEvents(), (std::vector<std::string>{"fb_mobile_activate_app"}));
  Close();
  Launch();
  EXPECT_EQ(ZephelLocator::FindExisting<AppsFlyerManager>()->Install().InstallId(), id) << "the same install";
  EXPECT_FALSE(ZephelLocator::FindExisting<AppsFlyerManager>()->Install().IsFirstLaunch());
}

TEST_F(SdkStartTest, ARemoteMinimumAboveTheBuildKeepsTheGameAtTheUpdateWindowUntilAPlayableVersion) {
  // Agreed on an earlier start, so the gate is what holds the game.
  AgreedBefore();
  auto remote = std::make_unique<RemoteValueTable>();
  // Far above the build's own version, so the check fails whatever number the build carries.
  remote->Set(RemoteConfigs::MinPlayableVersion, std::string("999.1"));
  Launch(std::move(remote));
  Run(5);
  EXPECT_FALSE(GameUp());
  const ForcedUpdateManager* gate = ZephelLocator::FindExisting<ForcedUpdateManager>();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->IsWindowShown());
  EXPECT_EQ(TextOf("ForcedUpdateWindow/Panel/Title"), "Update required");
  const std::string message = TextOf("ForcedUpdateWindow/Panel/Message");
  // The text must match to the character, including the spaces around the line breaks. The build's
  // version is spliced in, so raising it does not break the test.
  EXPECT_EQ(message, "An update to Presswork is required to continue playing.\n Min. Ver. : 999.1 \n Current Ver. : " +
                         std::string(BuildVersion()));
  ASSERT_TRUE(Tap(automation::kUpdateButtonPath));
  Run(2);
  EXPECT_FALSE(GameUp()) << "the same version checked again is still too old";
  EXPECT_TRUE(gate->IsWindowShown()) << "and the window is back";
  // A minimum the build meets (as after an update): the next check lets the game in.
  auto lowered = std::make_unique<RemoteValueTable>();
  lowered->Set(RemoteConfigs::MinPlayableVersion, std::string("0.0.1"));
  // The source is swapped while the window is up; the tap below makes the manager check again and
  // so read the new minimum without a relaunch.
  RemoteConfigService::Install(std::move(lowered));
  ASSERT_TRUE(Tap(automation::kUpdateButtonPath));
  Run(2);
  EXPECT_TRUE(GameUp());
  EXPECT_EQ(engine::FindSceneObject("ForcedUpdateWindow"), nullptr) << "no window left over the game";
}

TEST(SdkAttribution, UserPropertiesFollowTheConversionData) {
  struct Case {
    const char* data;
    UserProperties expected;
  };
  // An organic install drops its media source. Otherwise adgroup_id is passed on as ad_id, and
  // empty or null fields are left out. An empty status is still reported, but without any
  // af_status nothing is, even when a media source is present; text that does not parse also
  // yields an empty result.
  const Case cases[] = {
      {R"({"af_status":"Organic","media_source":"x"})", {{"attribution_status", "Organic"}}},
      {R"({"af_status":"Non-organic","media_source":"ads","campaign":"spring","campaign_id":"7","adgroup_id":"g1"})",
       {{"attribution_status", "Non-organic"}, {"media_source", "ads"}, {"campaign", "spring"}, {"campaign_id", "7"}, {"ad_id", "g1"}}},
      {R"({"af_status":"Non-organic","media_source":"","campaign":null})", {{"attribution_status", "Non-organic"}}},
      {R"({"af_status":""})", {{"attribution_status", ""}}},
      {R"({"media_source":"ads"})", {}},
      {"not json", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(AppsFlyerManager::UserPropertiesOf(c.data), c.expected) << c.data;
}

TEST(SdkAttribution, WithoutAConsentWindowTheStartGoesOnUnaskedAndAsksAgainNextTime) {
  engine::Engine e;
  engine::test::LogRecorder log;
  // The bare engine has loaded no scene, so there is nothing to show the window with; the task
  // must still finish within the single frame run below.
  engine::Task<> consent = ZephelLocator::Get<GDPRManager>().Initialize(GDPRData{});
  e.Routines().Start(consent);
  e.Frame(1.0 / 60);
  EXPECT_TRUE(consent.IsDone()) << "the game is not held forever by a window nobody can see";
  EXPECT_TRUE(log.Contains("The consent window could not be shown"));
  // Going on unasked must not count as an agreement, or the player would not be asked at the next
  // start.
  EXPECT_FALSE(GDPRManager::HasAgreed());
}

TEST(SdkAttribution, AFailedSocialSdkIsLoggedAndDoesNotHoldTheStart) {
  engine::Engine e;
  engine::test::LogRecorder log;
  FacebookManager& facebook = ZephelLocator::Get<FacebookManager>();
  // Set before Initialize is called, as it applies to the next attempt only.
  facebook.FailNextInitialization();
  engine::Task<> start = facebook.Initialize();
  e.Routines().Start(start);
  for (int i = 0; i < 3; ++i) e.Frame(1.0 / 60);
  // Done and initialized are separate: the task ends, so a start waiting on it can go on, while
  // the manager still reports that its SDK is not up.
  EXPECT_TRUE(start.IsDone());
  EXPECT_FALSE(facebook.FacebookInitialized());
  EXPECT_TRUE(log.Contains("#Attribution# Failed to Initialize the Facebook SDK!"));
}

}  // namespace
}  // namespace presswork
