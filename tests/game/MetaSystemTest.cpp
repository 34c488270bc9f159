/*
 * Exercises the layer-switching logic by booting a real engine in a temporary folder, stepping
 * frames by hand and checking what came out. A Launch builds the startup scene with its systems,
 * and event handlers write each creation and release into a journal that the tests compare with
 * the expected sequence. Turns of the wallet's currency are the main stimulus, and loads finish
 * only on later frames, so the number of frames between two steps is part of each scenario. The
 * handlers reach the journal through one static pointer, so one Launch may be alive at a time. The
 * last test drives the asset catalog on a bare engine without that setup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "src/app/AppSystem.h"
#include "src/game/GameData.h"
#include "src/app/windows/WindowSystem.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/meta/AssetCatalog.h"
#include "src/meta/LivingTownMeta.h"
#include "src/meta/MetaCreator.h"
#include "src/progression/MetaEvents.h"
#include "src/meta/MetaPlaceHolder.h"
#include "src/meta/MetaSystem.h"
#include "src/meta/MetaTemplates.h"
#include "src/meta/WarehouseMeta.h"
#include "src/progression/MetaChangeLoadingWindowTemplate.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/town/LivingTownBuildingManager.h"
#include "src/town/TownData.h"
#include "src/town/TownTemplate.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// What the meta layer told the game, in order: "created <what CurrentMeta is>" and "released".
struct Journal {
  std::vector<std::string> lines;
  // The handlers are static and carry no instance, so they find the running test's journal here.
  // Launch sets it before registering them and clears it after the engine has quit.
  static Journal* current;
  // A null meta fails both casts and reads as "nothing". A town whose view is already gone still
  // gets a line of its own instead of a null dereference.
  static std::string Describe(IMeta* meta) {
    if (auto* town = dynamic_cast<LivingTownMeta*>(meta))
      return town->View() ? "town " + std::string(CurrencyTypeName(town->View()->Currency())) : "town (gone)";
    if (dynamic_cast<WarehouseMeta*>(meta)) return "warehouse";
    return "nothing";
  }
  // Reads CurrentMeta at the moment of the event, so the recorded text also proves that the system
  // had switched to the new layer before announcing it.
  static void Created(MetaCreatedEvent& e) { current->lines.push_back("created " + Describe(e.MetaSystem->CurrentMeta())); }
  static void Released(MetaReleasedEvent&) { current->lines.push_back("released"); }
};
Journal* Journal::current = nullptr;

// Warehouse sites with given states and incomes, standing in for the warehouse's constructions.
class FixedConstructions : public engine::Component, public IWarehouseConstructions {
 public:
  struct Site {
    ConstructionState state;
    float income;
  };
  explicit FixedConstructions(std::vector<Site> sites) : sites_(std::move(sites)) {}
  size_t ConstructionCount() const override { return sites_.size(); }
  // The index is unchecked, so callers must stay below ConstructionCount().
  ConstructionState ConstructionStateAt(size_t i) const override { return sites_[i].state; }
  float ConstructionIncomeAt(size_t i) const override { return sites_[i].income; }

 private:
  std::vector<Site> sites_;
};

// One launch with the save, the wallet and the meta layer. warehouseState, when given, is
// stored under the warehouse building's key before the meta system starts; a warehouse template
// replaces the bare one when given; without towns every town look is a bare root.
struct Launch {
  // The order matters: the journal pointer is set before the handlers can fire, and the data path
  // and prefs are in place before LoadScene runs the scene builder that creates the save system.
  Launch(const std::string& folder, std::optional<int32_t> warehouseState,
         std::optional<engine::Template> warehouse = std::nullopt, std::shared_ptr<const TownData> towns = nullptr) {
    Journal::current = &journal;
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    EventManager::RegisterHandler<MetaCreatedEvent>(EventHandler<MetaCreatedEvent>(&Journal::Created));
    EventManager::RegisterHandler<MetaReleasedEvent>(EventHandler<MetaReleasedEvent>(&Journal::Released));
    EconomyDataResult economy = LoadEconomyData(DefaultDataRoot());
    // ASSERT macros cannot be used in a constructor, so a failed load is only recorded here and
    // the next line falls back to an empty EconomyData rather than dereferencing a missing one.
    EXPECT_EQ(economy.error, "");
    const EconomyData wallet = economy.data ? *economy.data : EconomyData{};
    // The builder is stored and run later by LoadScene, so it captures its inputs by value.
    engine.Scenes().SetBuildList({{"Scenes/Startup.scene", [wallet, warehouseState, warehouse, towns](engine::Scene& s) {
                                     engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                     engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                                     AppSettings settings;
                                     settings.saveFormat = SaveFormat::JSON;
                                     systems.AddComponent<AppSystem>(settings);
                                     systems.AddComponent<SaveSystem>();
                                     // Written once the save system exists and before the meta
                                     // system is added. With nullopt the key stays absent, which
                                     // keeps a fresh save distinct from a stored 0.
                                     if (warehouseState)
                                       Vantor::GetSystem<SaveSystem>()->Set<int32_t>(
                                           MetaSystem::kWarehouseConstructionStateKey, *warehouseState);
                                     systems.AddComponent<RemoteConfigurationSystem>();
                                     systems.AddComponent<WindowSystem>(
                                         std::vector<WindowTemplate>{MetaChangeLoadingWindowTemplate()});
                                     AddCurrencySystem(systems, wallet);
                                     AddMetaSystem(s, towns);
                                     // Comes after AddMetaSystem so that this template is the last
                                     // one registered under the key, and before the first frame,
                                     // so no load has completed with another one.
                                     if (warehouse)
                                       AssetCatalog::Instance()->Register(WarehouseMetaAssetReference().key, *warehouse);
                                   }}});
    engine.Scenes().LoadScene(0);
  }
  // The engine quits while the journal is still current, because a release during shutdown would
  // write to it.
  ~Launch() {
    engine.Quit();
    Journal::current = nullptr;
  }
  // Steps a fixed 1/60 second, so game time depends only on the frame count: 130 frames are about
  // 2.17 seconds.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(1.0 / 60);
  }
  MetaSystem& Meta() { return *Vantor::FindSystem<MetaSystem>(); }
  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  // Objects already marked for destruction are left out, so a released town counts as gone even if
  // it has not been removed from the scene yet.
  static int Count(const std::string& name) {
    int n = 0;
    engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
      n += o.Name() == name && !o.IsDestroying();
      return false;
    });
    return n;
  }
  // Gives null when either the root or its "Renderers" child is missing, so callers assert on the
  // result before using it.
  static engine::SceneObject* PlaceHolderVisuals() {
    engine::SceneObject* root = engine::FindSceneObject("MetaPlaceHolder");
    engine::Transform* visuals = root ? root->GetTransform().Find("Renderers") : nullptr;
    return visuals ? &visuals->GetSceneObject() : nullptr;
  }

  // Members are destroyed in reverse order: the engine goes first, while the journal and the log
  // recorder still exist.
  engine::test::LogRecorder log;
  Journal journal;
  engine::Engine engine;
};

// Each test gets its own folder. A Launch is local to the test body, so it has ended before
// TearDown deletes the files.
class MetaSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = test::FreshTestFolder("meta"); }
  void TearDown() override { fs::remove_all(folder); }
  std::string folder;
};

TEST_F(MetaSystemTest, TheWarehouseBuildingsSavedStateChoosesTheLayer) {
  struct Case {
    std::optional<int32_t> saved;
    int32_t index;
    const char* created;
  };
  // No saved state and 0 both give index 1, the town; the non-zero states 1 and 4 give index 0,
  // the warehouse.
  for (const Case& c : {Case{std::nullopt, 1, "created town Money"}, Case{0, 1, "created town Money"},
                        Case{1, 0, "created warehouse"}, Case{4, 0, "created warehouse"}}) {
    SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "fresh save");
    // Emptied for each case so that nothing the previous Launch stored in Prefs.json can influence
    // the next choice.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Launch run(folder, c.saved);
    EXPECT_EQ(Vantor::Instance()->MetaIndex(), c.index);
    EXPECT_TRUE(run.log.Contains("MetaIndex set to " + std::to_string(c.index)));
    // The layer is instantiated asynchronously: nothing exists on the frame the system starts.
    run.Frames(1);
    EXPECT_EQ(run.Meta().CurrentMeta(), nullptr);
    EXPECT_TRUE(run.journal.lines.empty());
    run.Frames(1);
    ASSERT_NE(run.Meta().CurrentMeta(), nullptr);
    EXPECT_EQ(run.journal.lines, std::vector<std::string>{c.created});
  }
}

TEST_F(MetaSystemTest, EachTurnReleasesTheTownBeforeCreatingItInTheNewCurrencysLook) {
  Launch run(folder, std::nullopt);
  run.Frames(3);
  ASSERT_EQ(run.journal.lines, std::vector<std::string>{"created town Money"});
  IMeta* money = run.Meta().CurrentMeta();

  run.journal.lines.clear();
  run.Wallet().TurnToCrypto();
  // Released at once; until the new town completes the system still points at the old layer,
  // whose objects are gone.
  EXPECT_EQ(run.journal.lines, std::vector<std::string>{"released"});
  // The old pointer is only compared, never dereferenced, since its objects have been released.
  EXPECT_EQ(run.Meta().CurrentMeta(), money);
  // One frame is enough here, unlike at launch, because the turn itself requests the load and no
  // frame is spent on starting the system.
  run.Frames(1);
  EXPECT_EQ(run.journal.lines, (std::vector<std::string>{"released", "created town Crypto"}));
  EXPECT_EQ(run.Count("LivingTown_Money"), 0);
  EXPECT_EQ(run.Count("LivingTown_Crypto"), 1);

  run.journal.lines.clear();
  run.Wallet().TurnToThirdCurrency();
  run.Frames(2);
  run.Wallet().TurnToFourthCurrency();
  run.Frames(2);
  EXPECT_EQ(run.journal.lines, (std::vector<std::string>{"released", "created town ThirdCurrency", "released",
                                                         "created town FourthCurrency"}));
  EXPECT_EQ(run.Count("LivingTown_Crypto") + run.Count("LivingTown_ThirdCurrency"), 0);
  EXPECT_EQ(run.Count("LivingTown_FourthCurrency"), 1);
}

TEST_F(MetaSystemTest, TheAuthoredTownIsBuiltInItsLookAndATurnResetsItsSavedProgress) {
  TownDataResult towns = LoadTownData(TownDataPath(DefaultDataRoot()));
  ASSERT_EQ(towns.error, "");
  auto data = std::make_shared<const TownData>(std::move(*towns.data));
  const std::string firstId = data->ForLook(CurrencyType::Money)->buildings.front().id;
  // The key is built from the first building of the Money look, the town that stands when the turn
  // comes.
  const std::string stateKey = "Town_" + firstId + "_ConstructionState";
  Launch run(folder, std::nullopt, std::nullopt, data);
  run.Frames(3);
  auto* town = dynamic_cast<LivingTownMeta*>(run.Meta().CurrentMeta());
  ASSERT_NE(town, nullptr);
  ASSERT_NE(town->View(), nullptr);
  ASSERT_NE(town->View()->BuildingManager(), nullptr);
  EXPECT_NE(town->View()->WorkerArea(), nullptr);
  const TownRoot* root = town->View()->GetSceneObject().GetComponentInChildren<TownRoot>();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetParts().look, CurrencyType::Money);

  SaveSystem& save = *Vantor::GetSystem<SaveSystem>();
  // Stored after the town was built, so only the turn can change it back. A missing key would read
  // as -1 in the check below, so the reset has to leave a stored Locked.
  save.Set<int32_t>(stateKey, static_cast<int32_t>(ConstructionState::Production));
  run.Wallet().TurnToCrypto();
  EXPECT_EQ(save.Get<int32_t>(stateKey, -1), static_cast<int32_t>(ConstructionState::Locked));
  run.Frames(2);
  // Fetched again because the turn released the town that the earlier pointer referred to.
  town = dynamic_cast<LivingTownMeta*>(run.Meta().CurrentMeta());
  ASSERT_TRUE(town && town->View());
  root = town->View()->GetSceneObject().GetComponentInChildren<TownRoot>();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetParts().look, CurrencyType::Crypto);
}

TEST_F(MetaSystemTest, AWarehouseStaysStandingOverATurn) {
  Launch run(folder, 1);
  run.Frames(3);
  IMeta* warehouse = run.Meta().CurrentMeta();
  ASSERT_NE(warehouse, nullptr);
  run.journal.lines.clear();
  run.Wallet().TurnToCrypto();
  // Longer than a town reload takes, so a late release or creation would show up in the journal.
  run.Frames(3);
  EXPECT_TRUE(run.journal.lines.empty());
  EXPECT_EQ(run.Meta().CurrentMeta(), warehouse);
  EXPECT_EQ(run.Count("WareHouse"), 1);
  // The warehouse building's unlock and the first site's, the guided steps in their order.
  EXPECT_EQ(warehouse->TutorialHandTransforms().size(), 2u);
}

TEST_F(MetaSystemTest, ATurnBeforeTheFirstTownCompletesLoadsOnlyTheNewLook) {
  Launch run(folder, std::nullopt);
  run.Frames(1);  // the money town is loading
  ASSERT_EQ(run.Meta().CurrentMeta(), nullptr);
  run.Wallet().TurnToCrypto();
  EXPECT_TRUE(run.journal.lines.empty());  // nothing to reset or release
  // Enough frames for the money town to have finished as well, so its absence shows that the turn
  // dropped the pending load.
  run.Frames(3);
  EXPECT_EQ(run.journal.lines, std::vector<std::string>{"created town Crypto"});
  EXPECT_EQ(run.Count("LivingTown_Money"), 0);
  EXPECT_EQ(run.Count("LivingTown_Crypto"), 1);
}

TEST_F(MetaSystemTest, TwoTurnsWhileTheTownReloadsLeaveOneTownOfTheLastLook) {
  Launch run(folder, std::nullopt);
  run.Frames(3);
  run.journal.lines.clear();
  run.Wallet().TurnToCrypto();
  run.Wallet().TurnToThirdCurrency();
  run.Frames(3);
  // The second turn also logs a release although no crypto town was ever created: the system still
  // points at the old money layer until a new one completes. The crypto load is replaced before it
  // can finish.
  EXPECT_EQ(run.journal.lines, (std::vector<std::string>{"released", "released", "created town ThirdCurrency"}));
  EXPECT_EQ(run.Count("LivingTown_Crypto"), 0);
  EXPECT_EQ(run.Count("LivingTown_ThirdCurrency"), 1);
}

TEST_F(MetaSystemTest, TheWarehouseAddsAFifthOfTwiceItsProducingIncomeAsGold) {
  using S = ConstructionState;
  engine::Template warehouse{"WareHouse", [](engine::SceneObject& root) {
                               // Only sites in Production count: 1 + 2 + 2 = 5, twice that is 10,
                               // and a fifth of it is 2. The incomes of 50 and 70 are large so
                               // that wrongly including either would be obvious.
                               auto& sites = root.AddComponent<FixedConstructions>(std::vector<FixedConstructions::Site>{
                                   {S::Production, 1}, {S::Production, 2}, {S::UnderConstruction, 50},
                                   {S::ConstructionComplete, 70}, {S::Production, 2}});
                               // The view receives a pointer to the sites component, so that
                               // component has to be added first; both live on the same root.
                               root.AddComponent<WarehouseMetaView>(&sites, std::vector<engine::Transform*>{});
                             }};
  Launch run(folder, 3, warehouse);
  EXPECT_EQ(run.Meta().GetGoldPerSecondIncrease(), 0);  // no layer yet
  run.Frames(3);
  ASSERT_NE(run.Meta().CurrentMeta(), nullptr);
  EXPECT_FLOAT_EQ(run.Meta().GetGoldPerSecondIncrease(), 2);
}

TEST_F(MetaSystemTest, TheTownAddsNoGoldRate) {
  Launch run(folder, std::nullopt);
  run.Frames(3);
  // Makes sure a layer stands, because the rate is also 0 while there is none.
  ASSERT_NE(run.Meta().CurrentMeta(), nullptr);
  EXPECT_EQ(run.Meta().GetGoldPerSecondIncrease(), 0);
}

TEST(MetaPlaceHolderTest, TheLoadingTextGainsADotEverySecondAndStartsAgainEveryFour) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The dots are the whole seconds modulo 4: 1.2 gives 1, 6.7 gives 6 mod 4 = 2, 3.99 gives 3, and
  // 4.0 wraps to none.
  for (const Case& c : {Case{0, "The City is Loading"}, Case{1.2, "The City is Loading."}, Case{6.7, "The City is Loading.."},
                        Case{3.99, "The City is Loading..."}, Case{4.0, "The City is Loading"}})
    EXPECT_EQ(MetaPlaceHolder::LoadingText(c.seconds), c.text) << c.seconds;
}

TEST_F(MetaSystemTest, ThePlaceHolderShowsWhileNoLayerStandsAndCountsItsDots) {
  Launch run(folder, std::nullopt);
  engine::SceneObject* visuals = Launch::PlaceHolderVisuals();
  ASSERT_NE(visuals, nullptr);
  EXPECT_TRUE(visuals->ActiveInHierarchy());
  run.Frames(3);
  EXPECT_FALSE(visuals->ActiveInHierarchy());

  run.Wallet().TurnToCrypto();
  // Visible again at once, with no frame in between, because the release happens inside the turn.
  EXPECT_TRUE(visuals->ActiveInHierarchy());
  // While shown, the text follows the game clock; the new town hides it again.
  engine::Text* text = visuals->GetComponentInChildren<engine::Text>();
  ASSERT_NE(text, nullptr);
  auto& catalog = *AssetCatalog::Instance();
  // Set before the next turn, so the reload it requests takes 200 frames and the placeholder stays
  // up long enough to read its text.
  catalog.SetCompletionDelayFrames(200);
  run.Wallet().TurnToThirdCurrency();  // reloads, now slowly
  run.Frames(130);                     // past two seconds of game time
  EXPECT_EQ(text->GetText(), MetaPlaceHolder::LoadingText(engine::Time::GameTime()));
  // Pins the actual text as well, since the line above would also pass if clock and text were both
  // wrong. With the 3 earlier frames, 133 frames make about 2.2 seconds, hence two dots.
  EXPECT_EQ(text->GetText(), "The City is Loading..");
  // Brings the total since the turn to 210 frames, past the 200-frame delay.
  run.Frames(80);
  EXPECT_FALSE(visuals->ActiveInHierarchy());
}

TEST(AssetCatalogTest, LoadsCompleteOnALaterFrameAndCancelledOrUnknownOnesNever) {
  engine::test::LogRecorder log;
  engine::Engine engine;
  AssetCatalog& catalog = *AssetCatalog::Instance();
  catalog.Register("Box", {"Box", [](engine::SceneObject&) {}});
  std::vector<std::string> done;
  // Builds a callback that notes its label and the instantiated object's name, so the list shows
  // which request completed.
  auto record = [&](const char* what) { return [&done, what](engine::SceneObject& o) { done.push_back(what + o.Name()); }; };
  const AssetLoadHandle kept = catalog.InstantiateAsync({"Box"}, record("kept "));
  const AssetLoadHandle dropped = catalog.InstantiateAsync({"Box"}, record("dropped "));
  const AssetLoadHandle unknown = catalog.InstantiateAsync({"Nowhere"}, record("unknown "));
  EXPECT_TRUE(log.Contains("Nowhere"));
  // Cancelled before any frame has run, while the load is still waiting.
  catalog.Cancel(dropped);
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(catalog.IsPending(kept));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(done, std::vector<std::string>{"kept Box"});
  EXPECT_FALSE(catalog.IsPending(kept));
  EXPECT_FALSE(catalog.IsPending(dropped));
  // Extra frames give the cancelled and the unknown load a chance to arrive late; the list must
  // stay at one entry.
  for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(done.size(), 1u);
  // An unknown key is logged, yet its handle stays pending for good, so IsPending does not promise
  // that a load will ever finish.
  EXPECT_TRUE(catalog.IsPending(unknown));
}

}  // namespace
}  // namespace presswork
