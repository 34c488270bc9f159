/*
 * Checks the SDK's start-up and its small services: the order of its packages, the session count,
 * the object locator, the analytics events and the log text. Packages are declared to ZephelCore
 * first; the Zephel object then runs them one after another over several frames and moves on to
 * the start-up scene after the last. HeldPackage lets a test hold that chain at a chosen package,
 * and a shared journal records what happened in which order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ConsentedGame.h"
#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Find.h"
#include "engine/platform/Platform.h"
#include "engine/routine/Awaitables.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/game/GameData.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/sdk/core/EventParams.h"
#include "src/sdk/core/Zephel.h"
#include "src/sdk/core/ZephelCore.h"
#include "src/sdk/core/ZephelLocalDataManager.h"
#include "src/sdk/core/ZephelLocator.h"
#include "src/sdk/core/ZephelLogger.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// A package that finishes when the test lets it, noting when it starts and ends.
class HeldPackage final : public IZephelPackage {
 public:
  // The journal is kept by reference and has to outlive the package, since even DeInitialize
  // writes to it.
  HeldPackage(int priority, std::string name, std::vector<std::string>& journal)
      : priority_(priority), name_(std::move(name)), journal_(journal) {}
  int Priority() const override { return priority_; }
  // Looks at released once a frame, so setting the flag ends nothing by itself: the "done" entry
  // comes in a frame run afterwards.
  engine::Task<> Initialize() override {
    journal_.push_back("start " + name_);
    while (!released) co_await engine::NextFrame();
    journal_.push_back("done " + name_);
  }
  void DeInitialize() override { journal_.push_back("deinit " + name_); }
  bool released = false;

 private:
  int priority_;
  std::string name_;
  std::vector<std::string>& journal_;
};

// The SDK on its own: a bootstrap with two held packages and the SDK's object, and a start-up
// scene that counts how often it is built and what had finished by then.
class SdkCoreTest : public ::testing::Test {
 protected:
  void Launch() {
    engine_.Scenes().SetBuildList(
        {{"Scenes/Bootstrap.scene",
          [this](engine::Scene& scene) {
            auto a = std::make_unique<HeldPackage>(0, "A", journal);
            auto b = std::make_unique<HeldPackage>(2, "B", journal);
            // The raw pointers are taken before the move hands the packages to ZephelCore, and
            // hold only as long as it keeps them.
            first = a.get();
            second = b.get();
            ZephelCore::DeclarePackage(std::move(a), "A");
            ZephelCore::DeclarePackage(std::move(b), "B");
            engine::SceneObject::CreateIn(scene, "Zephel").AddComponent<Zephel>();
            // A second SDK object, as a scene loaded twice would make: it must not start again.
            engine::SceneObject::CreateIn(scene, "Zephel").AddComponent<Zephel>();
          }},
         {"Scenes/Startup.scene", [this](engine::Scene&) {
            ++startupBuilds;
            journal.push_back("startup after " + std::to_string(ZephelCore::FinishedPackages().size()) + " packages");
          }}});
    engine_.Scenes().LoadScene(0);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(1.0 / 60);
  }

  engine::Engine engine_;
  std::vector<std::string> journal;
  HeldPackage* first = nullptr;
  HeldPackage* second = nullptr;
  int startupBuilds = 0;
};

TEST_F(SdkCoreTest, PackagesStartOneAfterAnotherAndTheGameSceneLoadsOnceAfterTheLast) {
  Launch();
  // Five frames are more than one package needs once released, so a missing "start B" means that
  // it waits, not that time ran out.
  Frames(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"start A"})) << "the second waits for the first";
  first->released = true;
  Frames(5);
  EXPECT_EQ(journal, (std::vector<std::string>{"start A", "done A", "start B"}));
  EXPECT_EQ(startupBuilds, 0) << "not before the last package is done";
  EXPECT_FALSE(ZephelCore::IsInitialized());
  second->released = true;
  // The extra frames leave room for the scene to load, and for a second load to show up in the
  // counts if the second Zephel object caused one.
  Frames(30);
  EXPECT_EQ(journal, (std::vector<std::string>{"start A", "done A", "start B", "done B", "startup after 2 packages"}));
  EXPECT_EQ(startupBuilds, 1) << "loaded exactly once";
  EXPECT_TRUE(ZephelCore::IsInitialized());
  EXPECT_EQ(ZephelCore::FinishedPackages(), (std::vector<std::string>{"A", "B"}));
  ASSERT_NE(Zephel::Instance(), nullptr) << "the SDK's object survives the scene change";
  EXPECT_EQ(engine::FindSceneObject("ZephelLoadingWindow"), nullptr);
  // Quit comes while the journal still exists: members are destroyed in reverse order, so the
  // journal goes before engine_, and DeInitialize writes to it.
  engine_.Quit();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "deinit A"), 1) << "de-initialised once, when the SDK goes";
}

TEST(SdkCore, ADuplicatePriorityReplacesTheEarlierPackageInItsPlace) {
  engine::Engine e;
  std::vector<std::string> journal;
  engine::test::LogRecorder log;
  ZephelCore::DeclarePackage(std::make_unique<HeldPackage>(0, "First", journal), "First");
  ZephelCore::DeclarePackage(std::make_unique<HeldPackage>(2, "Second", journal), "Second");
  ZephelCore::DeclarePackage(std::make_unique<HeldPackage>(0, "Third", journal), "Third");
  EXPECT_EQ(ZephelCore::DeclaredPackages(), (std::vector<std::string>{"Third", "Second"}));
  int errors = 0;
  // Each comparison adds 0 or 1, so this counts the exact message; Second, with a priority of its
  // own, must not add to it.
  for (const auto& entry : log.entries) errors += entry.message == "#Error# Another package with same priority already exists";
  EXPECT_EQ(errors, 1);
}

TEST(SdkCore, TheSessionCountStartsAtOneAndEachStartAddsOne) {
  const std::string folder = test::FreshTestFolder("sessions");
  const GameData data = *LoadGameData(DefaultDataRoot()).data;
  std::vector<int> counted, stored;
  // Each turn is one start of the game: a new engine on the same folder, so the prefs file there
  // is what carries the count on.
  for (int start = 0; start < 3; ++start) {
    engine::Engine e;
    e.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    e.Scenes().SetBuildList(test::ConsentedGameBuildList(data));
    e.Scenes().LoadScene(0);
    test::RunUntilStartupScene(e);
    counted.push_back(Analytics::SessionCount());
    // Read from the file, before any pause or quit could have saved it.
    engine::PrefsStore file;
    // A store of its own reads the file afresh, so a count that the running engine's Prefs holds
    // only in memory would not pass.
    file.Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    stored.push_back(file.GetInt(ZephelLocalDataManager::SessionCountPrefKey));
    e.Quit();
  }
  EXPECT_EQ(counted, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(stored, (std::vector<int>{1, 2, 3})) << "stored as counted, before any pause";
  fs::remove_all(folder);
}

TEST(SdkCore, ABrokenStoredSessionCountStartsOverInsteadOfGoingNegative) {
  engine::Engine e;
  engine::Prefs::SetInt(ZephelLocalDataManager::SessionCountPrefKey, -7);
  // Adding one to the stored -7 would give -6; a negative count is dropped instead and this start
  // counts as the first.
  ZephelLocator::Get<ZephelLocalDataManager>().Initialize();
  EXPECT_EQ(ZephelLocator::Get<ZephelLocalDataManager>().GetSessionCount(), 1);
}

// Stands apart from LocatorObject, so GetAll has to pick objects by an interface they share and
// not by their own class.
struct Listener {
  virtual ~Listener() = default;
  virtual int Id() const = 0;
};
struct FirstService : LocatorObject, Listener {
  int Id() const override { return 1; }
};
struct SecondService : LocatorObject, Listener {
  int Id() const override { return 2; }
};
struct Unrelated : LocatorObject {};

TEST(SdkLocator, GetMakesOneObjectAndGetAllSeesOnlyThoseMadeSoFar) {
  engine::Engine e;
  EXPECT_TRUE(ZephelLocator::GetAll<Listener>().empty());
  FirstService& a = ZephelLocator::Get<FirstService>();
  EXPECT_EQ(&ZephelLocator::Get<FirstService>(), &a) << "one object per class";
  ZephelLocator::Get<Unrelated>();
  ASSERT_EQ(ZephelLocator::GetAll<Listener>().size(), 1u);
  ZephelLocator::Get<SecondService>();
  std::vector<int> ids;
  for (Listener* l : ZephelLocator::GetAll<Listener>()) ids.push_back(l->Id());
  EXPECT_EQ(ids, (std::vector<int>{1, 2})) << "in the order they were made";
}

TEST(SdkLocator, ObservablesKeepTheirFirstValueAndAMissingOneIsEmpty) {
  engine::Engine e;
  engine::test::LogRecorder log;
  ZephelLocator::SetObservable("level", 3);
  ZephelLocator::SetObservable("level", 9);
  EXPECT_EQ(ZephelLocator::GetObservable<int>("level"), 3);
  EXPECT_TRUE(log.Contains("#Warning# Another observable with same key already added: level"));
  EXPECT_EQ(ZephelLocator::GetObservable<std::string>("nothing"), "");
  EXPECT_TRUE(log.Contains("#Error# Observable not set with key nothing"));
}

TEST(SdkAnalyticsHelpers, EventsCarryTheirParametersInOrderAndTheFirstValueOfANameWins) {
  engine::Engine e;
  RecordingAnalytics sink;
  Analytics::SetSink(&sink);
  engine::test::LogRecorder log;
  EventParams params = EventParams::Create();
  // The inner Set hands the parameters back for the outer one, which finds item taken and leaves
  // press; cost is then added behind it.
  Set(Set(params, "item", "press"), "item", "band").Add("cost", 15);
  Zephel::Event("level_started");
  Zephel::Event("level_completed", 4.0f);
  Zephel::Event("transaction_done", 2.0f, params);
  Zephel::Event("pairs", {{"a", "1"}, {"b", "2"}});
  // The sink is a local that Analytics reaches by pointer, so it is withdrawn before the test can
  // end, ahead of the first ASSERT, which may return early.
  Analytics::SetSink(nullptr);
  ASSERT_EQ(sink.records.size(), 4u);
  EXPECT_TRUE(sink.records[0].params.empty());
  const auto& level = sink.records[1].params;
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0].name, "level_index");
  EXPECT_TRUE(level[0].isNumber);
  EXPECT_EQ(level[0].number, 4.0);
  const auto& transaction = sink.records[2].params;
  // The level number goes in front of the caller's own: 2.0 becomes level_index, then come item
  // and cost, and band has left no fourth entry.
  ASSERT_EQ(transaction.size(), 3u);
  EXPECT_EQ(transaction[0].name, "level_index");
  EXPECT_EQ(transaction[1].name, "item");
  EXPECT_EQ(transaction[1].text, "press") << "the first value of a name wins";
  EXPECT_EQ(transaction[2].text, "15");
  EXPECT_EQ(sink.records[3].params[1].text, "2");
  EXPECT_TRUE(log.Contains("#Inform# transaction_done"));
}

TEST(SdkLogger, AnAdvertisementReportListsItsPairsOnePerLine) {
  engine::test::LogRecorder log;
  ZephelLogger::Advertisement("Rewarded shown", {{"network", "Local"}, {"revenue", "0.01"}});
  ASSERT_EQ(log.entries.size(), 1u);
  // The title and both pairs make one log entry, with a line break before each pair and none at
  // the end.
  EXPECT_EQ(log.entries[0].message, "#Advertisement# Rewarded shown\nnetwork:  Local\nrevenue:  0.01");
  EXPECT_EQ(log.entries[0].type, engine::LogType::Log) << "an ordinary line";
}

}  // namespace
}  // namespace presswork
