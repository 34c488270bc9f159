/*
 * Plays the town's buildings through their whole life, from locked through construction to
 * production, on a real engine with its save files in a test folder. Launch and Close can be
 * called in turn within a test, which is how saving, loading and time spent away are checked. Time
 * has two separate sources: Run passes frames to the engine, and MoveClock shifts the wall clock
 * that construction and income are measured by, so many tests move the clock and then run about a
 * second for a tick to notice. Money goes in through Grant and is spent by clicking the real
 * buttons. The tests at the end check the town data itself, both the authored file and the
 * loader's messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AdvertSourceStub.h"
#include "TestFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/AppSystem.h"
#include "src/game/GameData.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputScene.h"
#include "src/app/input/InputSystem.h"
#include "src/sdk/LevelEvents.h"
#include "src/display/CurrencyDisplayEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/production/OfferEvents.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineEvents.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/LivingTownBuildingManager.h"
#include "src/town/LivingTownBuildingRenderer.h"
#include "src/town/LivingTownBuildingUnlockButton.h"
#include "src/town/LivingTownClaimButtons.h"
#include "src/town/LivingTownEarningBuilding.h"
#include "src/town/LivingTownWorkerArea.h"
#include "src/town/TownData.h"
#include "src/town/TownEvents.h"
#include "src/town/TownTemplate.h"
#include "src/town/agents/LivingTownWorkerManager.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using CS = ConstructionState;
// Seconds of engine time per frame, so Run(1) is 20 frames.
constexpr double kFrame = 0.05;

// A building of the small test town: id, base build seconds, gold price, ANDs, ORs, earning.
TownBuildingRecord Building(std::string id, int32_t seconds, float gold, std::vector<std::string> ands = {},
                            std::vector<std::string> ors = {}, float income = 0, bool incomeGold = false) {
  // The id must be a number, because the position is worked out from it; std::stoi throws on
  // anything else.
  TownBuildingRecord b;
  b.id = id;
  b.name = "Building" + id;
  b.mesh = "Town_Test";
  b.unlockGoldAmount = gold;
  // The income alone decides the kind: any amount above zero makes an earning building.
  b.isEarningBuilding = income > 0;
  b.isIncomeGold = incomeGold;
  b.incomeAmount = income;
  b.constructionTimeSecond = seconds;
  // The amount that the population claim pays later in these tests.
  b.increasePopulationAmount = 7;
  b.prerequisiteAnds = std::move(ands);
  b.prerequisiteOrs = std::move(ors);
  // Buildings stand 3 units apart along x: id 1 at 63, id 5 at 75.
  const float x = 60 + 3.0f * static_cast<float>(std::stoi(id));
  b.position = {x, 0, 10};
  // Half a world unit from the spawn point: a worker arrives within a few frames.
  b.workerPath = {{70, 0, 1.5f}};
  return b;
}

class TownBuildingTest : public ::testing::Test {
 protected:
  // Starts from the game's real data and replaces only what the tests calculate with, so changes
  // to the authored upgrade values cannot break the numbers below.
  void SetUp() override {
    folder = test::FreshTestFolder("town");
    GameDataResult loaded = LoadGameData(DefaultDataRoot());
    ASSERT_EQ(loaded.error, "");
    game = *loaded.data;
    // Worker speed 0, 25, 40; one worker, then two; income multiplier 0, 20; cheaper materials 0, 50.
    SetTable(MenuUpgradeType::LivingTownWorkerSpeed, {0, 25, 40});
    SetTable(MenuUpgradeType::LivingTownWorkerCount, {1, 2});
    SetTable(MenuUpgradeType::LivingTownIncomeMultiplier, {0, 20});
    SetTable(MenuUpgradeType::LivingTownCheaperMaterials, {0, 50});
    TownRecord t;
    t.look = CurrencyType::Money;
    t.name = "TestTown";
    t.workerAreaPosition = {70, 0, 0};
    t.workerSpawnPoints = {{70, 0, 1}, {71, 0, 1}};
    // Building 3 needs both 1 and 2, building 4 needs either of them, and 1, 2 and 5 need nothing.
    // Building 5 is the only earner: 5 gold a second.
    t.buildings = {Building("1", 60, 2), Building("2", 600, 3), Building("3", 120, 5, {"1", "2"}),
                   Building("4", 120, 5, {}, {"1", "2"}), Building("5", 60, 1, {}, {}, 5, true)};
    // Six zeros cover 0 to 5 producing buildings, so no traffic appears in the small town.
    t.pedestrianSpawn.concurrentAgentCount.assign(6, 0);
    t.vehicleSpawn.concurrentAgentCount.assign(6, 0);
    town.towns.push_back(t);
  }
  // The engine is closed before the folder is removed, because it keeps its files there. The error
  // code overload keeps a failed removal from throwing.
  void TearDown() override {
    Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Writes the same values into every column of the table, each with a matching list of ones, so
  // the result does not depend on which column is in use.
  void SetTable(MenuUpgradeType type, std::vector<float> values) {
    for (MenuUpgradeButtonData& column : game.menuUpgrades.tables[MenuUpgradeSlot(type)])
      column = {values, std::vector<float>(values.size(), 1)};
  }

  // A fresh engine on the same folder, the clock moved by offset seconds.
  void Launch(double clockOffset = 0) {
    engine_ = std::make_unique<engine::Engine>();
    // Folder and clock are set before the scene loads, because the systems read their saved state
    // and the time as they start.
    engine_->GetPlatform().SetPersistentDataPath(folder);
    engine_->GetPlatform().SetClockOffset(clockOffset);
    // The preferences go into a file in the same folder, so they outlast the engine and the next
    // Launch finds them.
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    engine_->Scenes().SetBuildList({{"Scenes/Startup.scene", [this](engine::Scene& s) {
                                       engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                       engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                                       AppSettings settings;
                                       settings.saveFormat = SaveFormat::JSON;
                                       systems.AddComponent<AppSystem>(settings);
                                       systems.AddComponent<SaveSystem>();
                                       systems.AddComponent<RemoteConfigurationSystem>();
                                       systems.AddComponent<FrameworkSystem>();
                                       AddCurrencySystem(systems, game.economy);
                                       AddMenuUpgradeSystem(systems, game.menuUpgrades);
                                       AddBandSystem(systems, *game.economy.commonData);
                                       systems.AddComponent<brimlow::TutorialSystem>();
                                     }},
                                    {"Scenes/Input.scene", [](engine::Scene& s) {
                                       AddCameras(s);
                                       BuildInputScene(s);
                                     }}});
    engine_->Scenes().LoadScene(0);
    // The town is built after the startup scene is loaded, since it relies on the systems created
    // there. The two frames that follow give the buildings their first tick.
    root = &BuildTown(town, CurrencyType::Money);
    Run(0.1);
  }
  // Does nothing when no engine is running, so a test may call it early and TearDown can call it
  // again. The pause notice comes before Quit, in the order a phone sends them when the player
  // leaves. Pointers and references into the old town are invalid afterwards.
  void Close() {
    if (!engine_) return;
    engine_->NotifyPause(true);
    engine_->Quit();
    engine_.reset();
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it a quotient a little below a whole number
    // would be cut and lose a frame.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) engine_->Frame(kFrame);
  }
  // Moves the wall clock without running frames (the game was in the background).
  void MoveClock(double seconds) {
    auto& p = engine_->GetPlatform();
    // Adds to the offset already set, so several moves accumulate and a relaunch has to pass the
    // offset on.
    p.SetClockOffset(p.ClockOffset() + seconds);
  }
  double Now() { return engine_->GetPlatform().UtcNow(); }

  const TownRoot::Parts& Parts() { return root->GetComponent<TownRoot>()->GetParts(); }
  LivingTownBuilding& B(const std::string& id) { return *Parts().buildingManager->Find(id); }
  // The cast is to a reference, so asking for a building that does not earn throws instead of
  // giving a null pointer.
  LivingTownEarningBuilding& Earning(const std::string& id) { return dynamic_cast<LivingTownEarningBuilding&>(B(id)); }
  LivingTownWorkerManager& Workers() { return *Parts().workerManager; }
  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  // Sets the balance rather than adding to it; callers that want to add pass the current balance
  // plus the amount.
  void Grant(CurrencyType type, double amount) { ASSERT_TRUE(Wallet().SetBalance(type, amount)); }
  double Balance(CurrencyType type) { return Wallet().GetCurrency(type)->Currency(); }

  // Buys the worker area: the town's workers come out.
  void BuyWorkerArea() {
    // MakeAvailable skips the condition that normally opens the area. One gold is added and the
    // click spends it.
    LivingTownWorkerArea& area = *Parts().workerArea;
    area.MakeAvailable();
    Grant(CurrencyType::Gold, Balance(CurrencyType::Gold) + 1);
    area.UnlockButton()->PriceButton()->Click();
    Run(0.1);
  }
  // Pays for a building with gold through its price button.
  void Unlock(const std::string& id) {
    // Grants exactly the price, so the gold balance ends where it began. The click is made
    // directly on the button and works while it is hidden, which the cases without a worker depend
    // on.
    LivingTownBuilding& b = B(id);
    Grant(CurrencyType::Gold, Balance(CurrencyType::Gold) + b.GetUnlockAmount());
    b.UnlockButton()->PriceButton()->Click();
  }
  std::string TimeText(const std::string& id) { return B(id).Renderer()->ConstructionLeftText()->GetText(); }

  // The main camera and the world's input, open to taps, as the input scene brings them.
  engine::Camera& OpenInput() {
    // The size is fixed before the cameras and input are loaded, so that the pixel positions used
    // by the taps are the same everywhere.
    engine::Screen::SetSize(540, 960);
    engine_->Scenes().LoadScene(1, engine::LoadSceneMode::Additive);
    Vantor::GetSystem<InputSystem>();
    Run(0.1);
    LevelLoadedEvent::Create(nullptr, nullptr, 1).Send();
    return *Vantor::GetSystem<CameraSystem>()->MainCamera();
  }
  // The camera put 12 units in front of a world button, looking at it as the town's buttons face.
  static void LookAt(engine::Camera& camera, const engine::Transform& button) {
    // The camera takes the button's rotation and steps back along its forward axis. For an
    // unrotated button at (63, 0, 10) the camera stands at (63, 0, -2).
    engine::Transform& eye = camera.GetTransform();
    eye.SetRotation(button.Rotation());
    eye.SetPosition(button.Position() - button.Rotation() * engine::Vector3{0, 0, 12});
  }
  // The button's rectangle as the camera shows it, in screen pixels.
  static engine::Rect OnScreen(const engine::Camera& camera, engine::SceneObject& button) {
    // Starts with limits turned inside out, so the first corner replaces all four. The result is
    // the upright box around the projected corners.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& corner : button.GetComponent<engine::RectTransform>()->WorldCorners()) {
      const engine::Vector3 p = camera.WorldToScreenPoint(corner);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  void TapAt(engine::Vector2 point) {
    // Press and release fall in separate frames, so the input sees a finger go down and then come
    // up.
    engine::Input::QueuePointerDown(0, point);
    Run(kFrame);
    engine::Input::QueuePointerUp(0, point);
    Run(kFrame);
  }

  std::string folder;
  // The engine's scenes and town are built from this data by reference. It is declared before the
  // engine, so it is destroyed after it.
  GameData game;
  TownData town;
  std::unique_ptr<engine::Engine> engine_;
  // Points into the engine's scene: valid from Launch until Close, and set anew by each Launch.
  engine::SceneObject* root = nullptr;
};

TEST_F(TownBuildingTest, RevealNeedsEveryAndBuildingStartedButOnlyOneOrBuilding) {
  Launch();
  BuyWorkerArea();
  EXPECT_EQ(B("1").State(), CS::ReadyForConstruction);
  EXPECT_EQ(B("2").State(), CS::ReadyForConstruction);
  EXPECT_EQ(B("3").State(), CS::Locked);
  EXPECT_EQ(B("4").State(), CS::Locked);

  // Starting construction is what counts for the buildings that depend on it; they do not wait for
  // it to be finished.
  Unlock("1");
  EXPECT_EQ(B("1").State(), CS::UnderConstruction);
  EXPECT_EQ(B("3").State(), CS::Locked) << "its AND list still holds a building that is only ready";
  EXPECT_EQ(B("4").State(), CS::ReadyForConstruction) << "one started OR building is enough";

  // The worker is taken, so unlock building 2 by advert: no worker is needed to start the state.
  B("2").ChangeState(CS::UnderConstruction);
  EXPECT_EQ(B("3").State(), CS::ReadyForConstruction);
}

TEST_F(TownBuildingTest, UnlockWaitsWhileEveryWorkerIsBusyAndReturnsWhenOneIsFree) {
  Launch();
  BuyWorkerArea();
  ASSERT_EQ(Workers().WorkerCount(), 1);
  LivingTownBuildingUnlockButton& second = *B("2").UnlockButton();
  EXPECT_EQ(B("2").UnlockButtonState(), 1);
  EXPECT_TRUE(second.PriceButton()->GetSceneObject().ActiveInHierarchy());

  Unlock("1");
  // Gives the worker time to walk the short path to the site.
  Run(1);
  EXPECT_EQ(B("2").UnlockButtonState(), 0) << "the only worker is on site";
  EXPECT_TRUE(second.RevealUI()->ActiveInHierarchy());
  EXPECT_FALSE(second.PriceButton()->GetSceneObject().ActiveInHierarchy());

  // One second more than building 1 needs. The frames after it let a tick complete the building
  // and the worker walk back.
  MoveClock(61);
  Run(3);
  EXPECT_EQ(B("1").State(), CS::ConstructionComplete);
  EXPECT_EQ(Workers().AvailableAgentCount(), 1) << "the worker walked back";
  EXPECT_EQ(B("2").UnlockButtonState(), 1);
  EXPECT_FALSE(second.RevealUI()->ActiveInHierarchy());
  EXPECT_TRUE(second.PriceButton()->GetSceneObject().ActiveInHierarchy());
  // Read before Unlock grants the price, so an equal balance afterwards means that the 3 gold were
  // both added and spent.
  const double gold = Balance(CurrencyType::Gold);
  Unlock("2");
  EXPECT_EQ(B("2").State(), CS::UnderConstruction);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold) << "the price granted was spent";
}

TEST_F(TownBuildingTest, TimerCompletesWhileTheGameIsClosed) {
  Launch();
  BuyWorkerArea();
  Unlock("2");  // 600 s
  Run(1);
  ASSERT_TRUE(B("2").HasWorker());
  // 599 of the 600 seconds are left: 9 minutes and 59 seconds.
  EXPECT_EQ(TimeText("2"), "9M 59S");
  // Has to be read before Close destroys the platform that holds it.
  const double offset = engine_->GetPlatform().ClockOffset();
  Close();

  // The clock stands 601 seconds later than at closing, beyond the 600 the building needs, so the
  // frames inside Launch are enough to complete it.
  Launch(offset + 601);
  EXPECT_EQ(B("2").State(), CS::ConstructionComplete) << "the first tick after loading completes it";
  EXPECT_TRUE(B("2").Renderer()->PopulationClaimButton()->GetSceneObject().ActiveInHierarchy());
  Run(2);
  EXPECT_EQ(Workers().AvailableAgentCount(), 1) << "the worker placed on site walked back";
}

TEST_F(TownBuildingTest, ReloadedConstructionKeepsItsTimeLeft) {
  Launch();
  BuyWorkerArea();
  Unlock("2");
  Run(1);
  const double offset = engine_->GetPlatform().ClockOffset();
  Close();
  // 200 of the 600 seconds pass while the game is closed, which leaves about 400, or 6 minutes 40.
  // Only the minutes are compared, so a few seconds either way do not matter.
  Launch(offset + 200);
  Run(1.5);
  EXPECT_EQ(B("2").State(), CS::UnderConstruction);
  EXPECT_EQ(TimeText("2").substr(0, 3), "6M ");
}

TEST_F(TownBuildingTest, WorkerSpeedUpgradeKeepsTheShareOfWorkDone) {
  Launch();
  auto& menu = *Vantor::GetSystem<MenuUpgradeSystem>();
  ASSERT_TRUE(menu.GrantUpgrade(MenuUpgradeType::LivingTownWorkerSpeed));  // 25
  BuyWorkerArea();
  Unlock("2");  // base 600 s
  // A worker speed of 25 takes a quarter off the build time: 600 * 0.75 = 450 seconds.
  EXPECT_EQ(B("2").ConstructionTimeSecond(), 450);
  EXPECT_EQ(TimeText("2"), "7M 30S");
  Run(0.5);
  ASSERT_TRUE(B("2").HasWorker());

  const int64_t start = B("2").ConstructionStartedTime();
  // Puts the clock exactly 225 seconds after the start, half of 450, however long the steps before
  // took.
  MoveClock(static_cast<double>(start) + 225 - Now());
  ASSERT_TRUE(menu.GrantUpgrade(MenuUpgradeType::LivingTownWorkerSpeed));  // 40
  // At 40 the whole build takes 600 * 0.6 = 360 seconds. Half the work was done and must stay
  // half, so the start time is moved until 180 seconds have passed instead of 225.
  EXPECT_EQ(B("2").ConstructionTimeSecond(), 360);
  EXPECT_NEAR(Now() - static_cast<double>(B("2").ConstructionStartedTime()), 180, 1.0);
}

// One time wrap on a 600-second building: whether its worker has arrived, how long the wrap is and
// the state expected right after it.
struct WrapCase {
  const char* name;
  bool workerOnSite;
  int wrapSeconds;
  CS expected;
};

TEST_F(TownBuildingTest, TimeWrapOnABuildingUnderConstruction) {
  const WrapCase cases[] = {
      {"an hour with the worker on site completes it", true, 3600, CS::ConstructionComplete},
      {"five minutes with the worker on site shortens it", true, 300, CS::UnderConstruction},
      {"an hour without a worker marks it done", false, 3600, CS::UnderConstruction},
      {"five minutes without a worker starts the clock", false, 300, CS::UnderConstruction},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an empty folder, because the save of the case before would otherwise bring
    // back its town.
    Close();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    Launch();
    if (c.workerOnSite) BuyWorkerArea();
    Unlock("2");  // 600 s
    Run(0.5);
    ASSERT_EQ(B("2").HasWorker(), c.workerOnSite);
    // These 200 seconds count as work only if a worker is on site. Without one the construction
    // clock has not started.
    MoveClock(200);  // 400 s left with the worker on site
    Run(0.1);
    // Sent directly to the buildings without the handler, so no income is paid here.
    TimeWrapUsedEvent::Create(std::chrono::seconds(c.wrapSeconds)).Send();
    EXPECT_EQ(B("2").State(), c.expected);
    const double elapsed = Now() - static_cast<double>(B("2").ConstructionStartedTime());
    if (c.workerOnSite && c.wrapSeconds == 300) {
      // 200 seconds worked plus 300 wrapped make 500 of 600, so the building is not finished yet.
      EXPECT_NEAR(elapsed, 500, 1.5);
    }
    if (!c.workerOnSite && c.wrapSeconds == 300) {
      // The 200 seconds of waiting are left out; only the wrap counts as elapsed.
      EXPECT_NEAR(elapsed, 300, 1.5);
    }
    if (!c.workerOnSite && c.wrapSeconds == 3600) {
      // The building cannot complete without its worker, so the start time is put far enough back,
      // 4200 seconds against the 600 needed, for it to be done as soon as one arrives.
      EXPECT_NEAR(elapsed, 3600 + 600, 1.5);
      // The worker comes, and the first tick completes it.
      BuyWorkerArea();
      Run(1);
      EXPECT_EQ(B("2").State(), CS::ConstructionComplete);
    }
  }
}

TEST_F(TownBuildingTest, SpeedOfferHalvesBuildAndAccumulationTime) {
  Launch();
  BuyWorkerArea();
  // Switched on before the building starts, so the offer covers the whole construction.
  RewardedSpeedOfferEnableEvent::Create().Send();
  Unlock("1");  // 60 s
  Run(0.5);
  ASSERT_TRUE(B("1").HasWorker());
  // Each turn moves the clock by a second and runs a second of frames, because the work needs both
  // the time and the ticks. With the offer a turn counts for about two seconds, so 26 turns stay
  // below the 60 needed and five more go past it.
  for (int i = 0; i < 26; ++i) {
    MoveClock(1);
    Run(1.0);
  }
  EXPECT_EQ(B("1").State(), CS::UnderConstruction) << "about 54 s of work after 27 s";
  for (int i = 0; i < 5; ++i) {
    MoveClock(1);
    Run(1.0);
  }
  EXPECT_EQ(B("1").State(), CS::ConstructionComplete);

  LivingTownEarningBuilding& earning = Earning("5");
  // Put straight into production, as its construction is not what is measured here.
  earning.ChangeState(CS::Production);
  // 31 turns at double speed give about 62 seconds, just over the minute that fills the building.
  // Once full it leaves the list of buildings that tick.
  for (int i = 0; i < 31; ++i) {
    MoveClock(1);
    Run(1.0);
  }
  EXPECT_GE(earning.GetSecondsPast(), 60);
  EXPECT_FALSE(Parts().buildingManager->IsEarningListed(&earning)) << "full after about 30 s";
}

TEST_F(TownBuildingTest, IncomeAccumulatesForAMinuteAtMostEvenOverARestart) {
  Launch();
  ASSERT_TRUE(Vantor::GetSystem<MenuUpgradeSystem>()->GrantUpgrade(MenuUpgradeType::LivingTownIncomeMultiplier));
  LivingTownEarningBuilding& earning = Earning("5");  // 5 a second, paid in gold
  IncomeOfferMultiplierChangeEvent::Create(2, true).Send();
  earning.ChangeState(CS::Production);
  // 5 a second, raised by the 20 percent upgrade to 6 and doubled by the offer to 12.
  EXPECT_FLOAT_EQ(earning.IncomeAmount(), 12);
  MoveClock(25);
  // A little over a second of frames, so that at least one tick sees the moved clock.
  Run(1.1);
  LivingTownEarningsClaimButton& button = *earning.EarningsClaimButton();
  // 25 seconds * 12 = 300, and the claim image is filled to 25 / 60.
  EXPECT_FLOAT_EQ(earning.AccumulatedIncome(), 300);
  EXPECT_NEAR(button.AccumulatedImage()->FillAmount(), 25.0 / 60, 0.02);
  EXPECT_EQ(button.AccumulatedEarningText()->GetText(), "CLAIM\n300<sprite=1>");
  MoveClock(35);
  Run(1.1);
  // The full minute: 60 * 12 = 720. The 100 seconds that follow add nothing.
  EXPECT_FLOAT_EQ(earning.AccumulatedIncome(), 720);
  EXPECT_FALSE(Parts().buildingManager->IsEarningListed(&earning)) << "full: ticking stops";
  MoveClock(100);
  Run(1.1);
  EXPECT_FLOAT_EQ(earning.AccumulatedIncome(), 720);

  const double offset = engine_->GetPlatform().ClockOffset();
  Close();
  // An hour away still pays one minute. The upgrade is saved and the offer is not, so the rate is
  // 6 and the sum is 360.
  Launch(offset + 3600);
  LivingTownEarningBuilding& reloaded = Earning("5");
  EXPECT_FLOAT_EQ(reloaded.AccumulatedIncome(), 60 * 6) << "one minute's income (the offer ended with the run)";
  EXPECT_FALSE(Parts().buildingManager->IsEarningListed(&reloaded));

  const double gold = Balance(CurrencyType::Gold);
  // Claiming pays the amount, sets it to zero and puts the building back on the list, so it fills
  // again.
  reloaded.EarningsClaimButton()->Click();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold + 360) << "a gold-paying building pays gold";
  EXPECT_FLOAT_EQ(reloaded.AccumulatedIncome(), 0);
  EXPECT_TRUE(Parts().buildingManager->IsEarningListed(&reloaded)) << "the next minute started";
}

TEST_F(TownBuildingTest, PopulationClaimPutsTheBuildingIntoProduction) {
  Launch();
  BuyWorkerArea();
  Unlock("1");
  Run(0.5);
  MoveClock(61);
  Run(1.5);
  ASSERT_EQ(B("1").State(), CS::ConstructionComplete);
  LivingTownPopulationClaimButton& claim = *B("1").Renderer()->PopulationClaimButton();
  EXPECT_EQ(claim.Label()->GetText(), "CLAIM\n7<sprite=5>");
  const double population = Balance(CurrencyType::Population);
  claim.Click();
  // The second click must pay nothing, because the first one has already moved the building on to
  // production.
  claim.Click();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Population), population + 7) << "claimed once";
  EXPECT_EQ(B("1").State(), CS::Production);
  EXPECT_EQ(Parts().buildingManager->InProductionCount(), 1);
}

// A finger reaches the claims: a tap on a claim button where the main camera shows it claims,
// near its corner too; a tap just past its edge does not.
TEST_F(TownBuildingTest, ClaimButtonsTakeAFingersTapWhereTheyShow) {
  Launch();
  // The camera reference stays good for the whole test, as the engine is not closed before its
  // end.
  engine::Camera& camera = OpenInput();
  BuyWorkerArea();
  Unlock("1");
  Run(0.5);
  MoveClock(61);
  Run(1.5);
  ASSERT_EQ(B("1").State(), CS::ConstructionComplete);
  LivingTownEarningBuilding& earning = Earning("5");  // 5 gold a second
  earning.ChangeState(CS::Production);
  // Fills the earning building to its limit: 60 seconds * 5 = 300 gold.
  MoveClock(60);
  Run(1.1);
  ASSERT_FLOAT_EQ(earning.AccumulatedIncome(), 300);

  struct Case {
    const char* name;
    engine::SceneObject* button;
    CurrencyType currency;
    // What one claim adds to the balance of the currency above.
    double paid;
  };
  const Case cases[] = {
      {"population", &B("1").Renderer()->PopulationClaimButton()->GetSceneObject(), CurrencyType::Population, 7},
      {"earnings", &earning.EarningsClaimButton()->GetSceneObject(), CurrencyType::Gold, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.button->ActiveInHierarchy());
    LookAt(camera, c.button->GetTransform());
    // One frame with the camera in its new place before the button is measured and tapped.
    Run(kFrame);
    const engine::Rect shown = OnScreen(camera, *c.button);
    EXPECT_GT(shown.width, 60) << "a button a thumb can take";
    const double before = Balance(c.currency);
    // The miss comes first, 6 pixels to the right of the edge, because a hit would use up the
    // claim and leave nothing to test.
    TapAt({shown.x + shown.width + 6, shown.y + shown.height / 2});
    EXPECT_DOUBLE_EQ(Balance(c.currency), before) << "just past the edge";
    // 4 pixels inside the far corner, so the touch area has to cover the whole button and not just
    // its middle.
    TapAt({shown.x + shown.width - 4, shown.y + shown.height - 4});
    EXPECT_DOUBLE_EQ(Balance(c.currency), before + c.paid) << "near the corner";
  }
  EXPECT_EQ(B("1").State(), CS::Production);
}

TEST_F(TownBuildingTest, WorkerAreaOpensAtTheFifthPrintMachineAndSpawnsWorkersForOneGold) {
  Launch();
  LivingTownWorkerArea& area = *Parts().workerArea;
  // Neither event is enough: the first has index 3 and the second has index 4 but a 1 in the
  // middle argument. The area opens for 0 and 4; indices count from zero, so 4 is the fifth
  // machine.
  UnlockMachineEvent::Create(MachineType::Print, 0, 3).Send();
  UnlockMachineEvent::Create(MachineType::Print, 1, 4).Send();
  EXPECT_EQ(area.State(), CS::Locked);
  UnlockMachineEvent::Create(MachineType::Print, 0, 4).Send();
  EXPECT_EQ(area.State(), CS::ReadyForConstruction);
  // Sets the balance to exactly the price, so zero afterwards shows that one gold was taken.
  Grant(CurrencyType::Gold, 1);
  area.UnlockButton()->PriceButton()->Click();
  EXPECT_EQ(area.State(), CS::Production);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), 0);
  EXPECT_EQ(Workers().WorkerCount(), 1);
}

// The worker-count upgrade bought before the worker area waits for it: the town has no workers
// until the area is bought, and then as many as the count says; a reload agrees.
TEST_F(TownBuildingTest, WorkerCountBoughtBeforeTheWorkerAreaWaitsForIt) {
  Launch();
  // Raises the count from 1 to 2 while the area is still locked. The upgrade must be stored
  // without bringing anyone out.
  ASSERT_TRUE(Vantor::GetSystem<MenuUpgradeSystem>()->GrantUpgrade(MenuUpgradeType::LivingTownWorkerCount));  // 2
  Run(0.5);
  EXPECT_EQ(Workers().WorkerCount(), 0) << "no worker area yet";
  EXPECT_EQ(B("1").UnlockButtonState(), 0) << "so no building can be unlocked";
  Close();
  Launch();
  EXPECT_EQ(Workers().WorkerCount(), 0) << "nor after a reload";
  BuyWorkerArea();
  EXPECT_EQ(Workers().WorkerCount(), 2) << "bought: the upgraded count";
  Close();
  Launch();
  // After another reload the workers are created once from the saved state, two and not four.
  EXPECT_EQ(Workers().WorkerCount(), 2);
}

TEST_F(TownBuildingTest, FiveMoneyRollsOfferTheWorkerAreaAtStart) {
  Launch();
  // Written into the running game, stored by Close and read by the next start, where the town
  // finds the count already at 5 without any machine event.
  Vantor::GetSystem<BandSystem>()->MoneyRollCount = 5;
  Close();
  Launch();
  EXPECT_EQ(Parts().workerArea->State(), CS::ReadyForConstruction);
}

TEST_F(TownBuildingTest, TheAdvertUnlockStandsInOnlyWhileAnAdvertCanBeServed) {
  Launch();
  auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
  tutorial->CompletedWarehouseTutorial();
  tutorial->CompletedBuildTutorial();
  BuyWorkerArea();
  LivingTownBuildingUnlockButton& unlock = *B("1").UnlockButton();
  ASSERT_EQ(B("1").UnlockButtonState(), 1);
  // Both checks look at the live buttons on each call, so they can be used again after each
  // change.
  auto advertShown = [&] { return unlock.RewardedButton()->IsShown(); };
  auto priceShown = [&] { return unlock.PriceButton()->GetSceneObject().ActiveInHierarchy(); };
  // Building 1 costs 2 gold, so with none the player cannot pay.
  Grant(CurrencyType::Gold, 0);  // short of the price: the advert offer waits
  // Long enough for the offer to become due, so its absence is explained by the missing advert
  // source alone.
  Run(20);
  EXPECT_FALSE(advertShown()) << "no advert source";
  EXPECT_TRUE(priceShown());

  test::AdvertSourceStub adverts;
  adverts.Install();
  Run(1);
  EXPECT_TRUE(advertShown()) << "the waiting offer shows once an advert is ready";
  EXPECT_FALSE(priceShown());
  // The offer must follow the source within two frames and give its place back to the price.
  adverts.ready = false;
  Run(0.1);
  EXPECT_FALSE(advertShown()) << "gone with the advert";
  EXPECT_TRUE(priceShown());
}

TEST(TownTimeText, TwoLargestParts) {
  // Smaller parts are cut off, not rounded: 3 days, 4 hours and 59 seconds read "3D 4H". Below an
  // hour minutes and seconds are always shown, even at zero, and a negative time reads as zero.
  const std::pair<int64_t, const char*> cases[] = {
      {3 * 86400 + 4 * 3600 + 59, "3D 4H"}, {86400 + 2 * 3600, "1D 2H"}, {3 * 3600 + 20 * 60 + 5, "3H 20M"},
      {59, "0M 59S"}, {450, "7M 30S"}, {0, "0M 0S"}, {-5, "0M 0S"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(LivingTownBuildingRenderer::TimeLeftText(seconds), text) << seconds;
}

TEST(TownData, AuthoredTownsLoad) {
  TownDataResult r = LoadTownData(TownDataPath(DefaultDataRoot()));
  ASSERT_EQ(r.error, "");
  for (CurrencyType look : {CurrencyType::Money, CurrencyType::Crypto, CurrencyType::ThirdCurrency,
                            CurrencyType::FourthCurrency}) {
    const TownRecord* t = r.data->ForLook(look);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->look, look);
    EXPECT_GE(t->buildings.size(), 18u);
    EXPECT_NE(t->Building("17"), nullptr);
    // The shortest time starts at a very large value so that the first building replaces it.
    int goldEarners = 0, openAtOnce = 0, longest = 0, shortest = 1 << 30;
    for (const TownBuildingRecord& b : t->buildings) {
      // Adds the flag as 0 or 1, which counts the buildings paid in gold; the next line counts
      // those without prerequisites in the same way.
      goldEarners += b.isIncomeGold;
      openAtOnce += b.prerequisiteAnds.empty() && b.prerequisiteOrs.empty();
      longest = std::max(longest, b.constructionTimeSecond);
      shortest = std::min(shortest, b.constructionTimeSecond);
      EXPECT_GE(b.position.x, 55);
      EXPECT_LE(b.position.x, 90);
    }
    EXPECT_GE(goldEarners, 2);
    EXPECT_EQ(openAtOnce, 1) << "the town grows from one building";
    EXPECT_EQ(shortest, 60);
    EXPECT_GE(longest, 3 * 3600);
  }
  // Gold has no town of its own, so asking for it gives the Money town instead of null.
  EXPECT_EQ(r.data->ForLook(CurrencyType::Gold)->look, CurrencyType::Money);
}

TEST(TownData, LoaderNamesFileFieldAndReason) {
  const std::string folder = test::FreshTestFolder("towndata");
  const std::string path = folder + "/Towns.json";
  // The authored file is read once and copied for each case, so that every case has exactly one
  // thing wrong with it.
  nlohmann::json base;
  std::ifstream(TownDataPath(DefaultDataRoot())) >> base;
  // A change to the valid file and the message it must produce, without the path in front.
  struct Case {
    std::function<void(nlohmann::json&)> change;
    std::string error;
  };
  const Case cases[] = {
      {[](auto& j) { j["towns"][0]["buildings"][0].erase("constructionTimeSecond"); },
       "towns[0].buildings[0].constructionTimeSecond: is missing"},
      {[](auto& j) { j["towns"][1]["buildings"][2]["constructionTimeSecond"] = 0; },
       "towns[1].buildings[2].constructionTimeSecond: must be at least 1"},
      {[](auto& j) { j["towns"][0]["buildings"][1]["id"] = "1"; }, "towns[0].buildings[1].id: '1' is used twice"},
      {[](auto& j) { j["towns"][0]["buildings"][3]["prerequisiteOrs"] = {"99"}; },
       "towns[0].buildings[3]: prerequisite '99' is no building of the town"},
      {[](auto& j) { j["towns"][0]["buildings"][0]["prerequisiteAnds"] = {"3"}; },
       "towns[0].buildings[0]: its prerequisites form a cycle"},
      {[](auto& j) { j["towns"][2]["pedestrianSpawn"]["concurrentAgentCount"].erase(0); },
       "towns[2].pedestrianSpawn.concurrentAgentCount: needs one entry for every number of producing buildings (21)"},
      {[](auto& j) { j["towns"][3]["look"] = "Gold"; },
       "towns[3].look: 'Gold' is not one of Money, Crypto, ThirdCurrency, FourthCurrency"},
      {[](auto& j) { j["towns"][3]["look"] = "Money"; }, "towns[3].look: a second town of Money"},
      {[](auto& j) { j["towns"].erase(3); }, "towns: needs one town for each of the four currencies"},
      {[](auto& j) { j["towns"][0]["vehicleRoutes"][1]["points"] = nlohmann::json::array({{1, 2, 3}}); },
       "towns[0].vehicleRoutes[1].points: needs at least 2 points"},
      {[](auto& j) { j["towns"][0]["buildings"][4]["incomeAmount"] = 0; },
       "towns[0].buildings[4].incomeAmount: an earning building must earn"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = base;
    c.change(j);
    // The stream is a temporary and closes at the end of this statement, so the file is completely
    // written before it is loaded.
    std::ofstream(path) << j.dump();
    TownDataResult r = LoadTownData(path);
    // A single error leaves no data at all, not a partly filled result.
    EXPECT_FALSE(r.data);
    EXPECT_EQ(r.error, path + ": " + c.error);
  }
  // For a file that cannot be opened only the path at the front is compared, not the reason that
  // follows it.
  EXPECT_NE(LoadTownData(folder + "/missing.json").error.find(folder + "/missing.json: "), std::string::npos);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

TEST_F(TownBuildingTest, BuiltTownHasEveryAuthoredBuildingWiredToItsWorkerPath) {
  TownDataResult r = LoadTownData(TownDataPath(DefaultDataRoot()));
  ASSERT_EQ(r.error, "");
  // Replaces the small test town, and must happen before Launch, which builds from this member.
  town = *r.data;
  Launch();
  const TownRecord& record = *town.ForLook(CurrencyType::Money);
  ASSERT_EQ(Parts().buildings.size(), record.buildings.size());
  // Each building has its own entry in the worker paths, so the two counts agree when no building
  // was left without a way to its site.
  EXPECT_EQ(Parts().workerPaths.size(), record.buildings.size());
  EXPECT_EQ(B("1").State(), CS::ReadyForConstruction);
  EXPECT_EQ(B("17").State(), CS::Locked);
  EXPECT_EQ(B("1").UnlockButtonState(), 0) << "no workers before the worker area is bought";
  BuyWorkerArea();
  EXPECT_EQ(B("1").UnlockButtonState(), 1);
  // The button holds the price as a whole number, so the authored value is cut the same way for
  // the comparison.
  EXPECT_EQ(B("1").UnlockButton()->UnlockAmount(), static_cast<int32_t>(record.buildings[0].unlockGoldAmount));

  // Traffic: only the vehicle route that needs no producing building is driven yet.
  Run(4);
  // Found by name through the built hierarchy, so this also fails if the traffic objects are
  // missing or renamed.
  auto* pedestrians = root->GetTransform().Find("Traffic")->Find("Pedestrians")->GetSceneObject().GetComponent<LivingTownPedestrianAgentManager>();
  auto* vehicles = root->GetTransform().Find("Traffic")->Find("Vehicles")->GetSceneObject().GetComponent<LivingTownVehicleAgentManager>();
  EXPECT_EQ(pedestrians->BusyAgentCount(), 0);
  // No building is producing yet, so entry 0 of the table gives the number of vehicles expected.
  EXPECT_EQ(vehicles->BusyAgentCount(), record.vehicleSpawn.concurrentAgentCount[0]);
}

}  // namespace
}  // namespace presswork
