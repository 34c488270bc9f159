/*
 * Runs a small game of a few systems on a temporary folder and checks the wallet's balances, save
 * keys, lifetime totals and currency turns, together with the events they send. A Launch builds
 * one scene and runs its first frame, while its Journal and analytics recorder collect what the
 * systems report. Tests of a restart end one Launch in an inner scope and start another on the
 * same folder, so state passes between them only through files. The journal is reached through a
 * static pointer, so two launches must not be alive together. The last tests load the currency
 * file, as authored or edited, without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "src/app/AppSystem.h"
#include "src/game/GameData.h"
#include "src/app/windows/WindowSystem.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/save/SaveCodec.h"
#include "src/framework/save/SaveSystem.h"
#include "engine/storage/FileIO.h"
#include "src/progression/MetaChangeCurtain.h"
#include "src/progression/MetaChangeLoadingWindow.h"
#include "src/progression/MetaChangeLoadingWindowTemplate.h"
#include "src/sdk/RemoteConfigurationSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// A load error is recorded as a test failure, and the caller then gets an empty EconomyData, so
// the missing optional is not dereferenced.
EconomyData AuthoredData() {
  EconomyDataResult r = LoadEconomyData(DefaultDataRoot());
  EXPECT_EQ(r.error, "");
  return r.data ? *r.data : EconomyData{};
}

// Everything the wallet's listeners hear, in order.
struct Journal {
  // Turns, resizes and cumulative sends as short texts, so one comparison checks both content and
  // order. Gains and spends are not in here but in adds.
  std::vector<std::string> lines;
  // Whole copies of the events, because tests compare their single fields after the event itself
  // is gone.
  std::vector<AddCurrencyEvent> adds;
  // The handlers are static and have no object of their own, so they write through this pointer.
  // It has to be set before the first event arrives.
  static Journal* current;
  static void Add(AddCurrencyEvent& e) { current->adds.push_back(e); }
  static void Turn(TurnActiveCurrencyEvent& e) {
    current->lines.push_back("turn " + std::string(CurrencyTypeName(e.FromCurrency)) + "->" +
                             std::string(CurrencyTypeName(e.ToCurrency)));
  }
  // The height is cut to four characters: 2.5 becomes "2.500000" and then "2.50".
  static void Adjust(AdjustUpgradedCurrencySizeEvent& e) {
    current->lines.push_back("size " + std::string(CurrencyTypeName(e.CurrencyType)) + " " +
                             std::to_string(e.HeightLength).substr(0, 4));
  }
  static void Cumulative(CumulativeCurrencySendEvent&) { current->lines.push_back("cumulative"); }
};
Journal* Journal::current = nullptr;

// One launch of the game with the wallet, on the test's data folder.
struct Launch {
  // The default of -100 means that no active currency is written to the save. It lies apart from
  // the values the tests do pass, among them -1.
  explicit Launch(const std::string& folder, int32_t savedActive = -100) {
    Journal::current = &journal;
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    // The handlers are registered before the scene loads, because the wallet can send a resize
    // while it starts up.
    EventManager::RegisterHandler<AddCurrencyEvent>(EventHandler<AddCurrencyEvent>(&Journal::Add));
    EventManager::RegisterHandler<TurnActiveCurrencyEvent>(EventHandler<TurnActiveCurrencyEvent>(&Journal::Turn));
    EventManager::RegisterHandler<AdjustUpgradedCurrencySizeEvent>(
        EventHandler<AdjustUpgradedCurrencySizeEvent>(&Journal::Adjust));
    EventManager::RegisterHandler<CumulativeCurrencySendEvent>(
        EventHandler<CumulativeCurrencySendEvent>(&Journal::Cumulative));
    Analytics::SetSink(&analytics);
    // The scene builder takes its own copy of the data, so it does not depend on this
    // constructor's locals.
    const EconomyData data = AuthoredData();
    engine.Scenes().SetBuildList({{"Scenes/Startup.scene", [data, savedActive](engine::Scene& s) {
                                     // Vantor comes first because the systems after it are looked
                                     // up through it.
                                     engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                     engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                                     AppSettings settings;
                                     // JSON lets the turn test decode the bytes on disk with
                                     // DecodeSaveDataJson.
                                     settings.saveFormat = SaveFormat::JSON;
                                     systems.AddComponent<AppSystem>(settings);
                                     systems.AddComponent<SaveSystem>();
                                     // This has to stand between the save system and the wallet:
                                     // the first must exist to take the value, and the second
                                     // reads it when it starts.
                                     if (savedActive != -100)
                                       Vantor::GetSystem<SaveSystem>()->Set<int32_t>(
                                           "Vantor.CurrencySystem.ActiveCurrencyType", savedActive);
                                     systems.AddComponent<RemoteConfigurationSystem>();
                                     systems.AddComponent<WindowSystem>(
                                         std::vector<WindowTemplate>{MetaChangeLoadingWindowTemplate()});
                                     AddCurrencySystem(systems, data);
                                     systems.AddComponent<MetaChangeCurtain>();
                                   }}});
    engine.Scenes().LoadScene(0);
    // The first frame gives the components their start step before a test looks at them.
    engine.Frame(1.0 / 60);
  }
  // The engine quits while the journal can still take events; only then is the pointer cleared.
  ~Launch() {
    engine.Quit();
    Journal::current = nullptr;
  }
  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  SaveSystem& Save() { return *Vantor::GetSystem<SaveSystem>(); }
  // Turns seconds into whole frames. The added 0.5 rounds to the nearest frame, so 0.3 s gives 18
  // and 1.0 / 60 gives 1 even if the product falls just below the whole number.
  void Advance(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
  Journal journal;
  RecordingAnalytics analytics;
  // Declared last and so destroyed first, while the journal and the analytics recorder it reports
  // to still exist.
  engine::Engine engine;
};

class CurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = test::FreshTestFolder("currency");
  }
  // Runs after the test body, when its Launch has already quit, so nothing writes to the folder
  // any more.
  void TearDown() override { fs::remove_all(folder); }
  std::string folder;
};

TEST_F(CurrencyTest, FreshSaveShowsTheStartBalancesUnderTheWalletKeys) {
  Launch run(folder);
  CurrencySystem& w = run.Wallet();
  struct Case {
    CurrencyType type;
    const char* key;
    double start;
  };
  // The keys do not follow the type names: Money is stored under GOLD and Gold under GOLDBAR.
  // Existing saves depend on these strings, so a renamed key would lose the balance stored under
  // the old one.
  for (const Case& c : {Case{CurrencyType::Money, "GOLD", 200}, Case{CurrencyType::Gold, "GOLDBAR", 0},
                        Case{CurrencyType::Trophy, "TROPHY", 0}, Case{CurrencyType::SkipTicket, "SKIP_TICKET", 0},
                        Case{CurrencyType::Diamond, "DIAMOND", 0}, Case{CurrencyType::Crypto, "CRYPTO", 10},
                        Case{CurrencyType::ThirdCurrency, "THIRD_CURRENCY", 50},
                        Case{CurrencyType::FourthCurrency, "FOURTH_CURRENCY", 80},
                        Case{CurrencyType::Population, "POPULATION", 0}}) {
    CurrencyData* currency = w.GetCurrency(c.type);
    ASSERT_NE(currency, nullptr) << CurrencyTypeName(c.type);
    EXPECT_EQ(currency->key(), c.key);
    // The lookup by key has to reach the same object as the lookup by type, not a second balance.
    EXPECT_EQ(w.GetCurrency(std::string_view(c.key)), currency);
    EXPECT_EQ(currency->Currency(), c.start) << c.key;
    EXPECT_FALSE(run.Save().Data().Contains(std::string("Vantor.Currency.") + c.key)) << "nothing written yet";
  }
  // The type's name is not a key, so it finds nothing.
  EXPECT_EQ(w.GetCurrency(std::string_view("MONEY")), nullptr);
  // These gold types exist as enum values and as results of the mapping below, but the wallet
  // holds no balance for them and callers get null.
  for (CurrencyType gold : {CurrencyType::GoldCrypto, CurrencyType::ThirdGold, CurrencyType::FourthGold})
    EXPECT_EQ(w.GetCurrency(gold), nullptr);
  EXPECT_EQ(CurrencyData::GetGoldOfActivableCurrency(CurrencyType::Money), CurrencyType::Gold);
  EXPECT_EQ(CurrencyData::GetGoldOfActivableCurrency(CurrencyType::Crypto), CurrencyType::GoldCrypto);
  EXPECT_EQ(CurrencyData::GetGoldOfActivableCurrency(CurrencyType::FourthCurrency), CurrencyType::FourthGold);
  EXPECT_EQ(w.ActiveCurrencyType(), CurrencyType::Money);
  EXPECT_TRUE(run.journal.lines.empty()) << "a Money start sends no resize";
}

// Money goes 200 + 50 - 100 = 150 and Crypto 10 + 5 = 15. The totals count only the changes, so
// the start balance of 200 is not part of the 50 earned, and spending is kept as a negative sum.
TEST_F(CurrencyTest, BalancesAndTotalsRoundTripThroughTheSaveFile) {
  {
    Launch run(folder);
    CurrencySystem& w = run.Wallet();
    w.GetMoneyCurrency()->AddCurrency(50, CurrencySenderType::None);
    w.GetMoneyCurrency()->AddCurrency(-100, CurrencySenderType::Band_Unlock_Spend);
    w.GetGoldCurrency()->AddCurrency(7, CurrencySenderType::ConstructionCompleted_Earn);
    w.GetTrophyCurrency()->AddCurrency(3, CurrencySenderType::ConstructionProduct_Earn);
    w.GetCryptoCurrency()->AddCurrency(5, CurrencySenderType::None);
    // Get reads the save system's data in memory; the file is written by PersistData below, which
    // the second launch relies on.
    EXPECT_EQ(run.Save().Get<double>("Vantor.Currency.GOLD", -1), 150) << "written at once";
    EXPECT_EQ(run.Save().Get<double>("Vantor.Currency.GOLDBAR", -1), 7);
    run.Save().PersistData();
  }
  Launch again(folder);
  CurrencySystem& w = again.Wallet();
  EXPECT_EQ(w.GetMoneyCurrency()->Currency(), 150);
  EXPECT_EQ(w.GetGoldCurrency()->Currency(), 7);
  EXPECT_EQ(w.GetTrophyCurrency()->Currency(), 3);
  EXPECT_EQ(w.GetCryptoCurrency()->Currency(), 15);
  EXPECT_EQ(w.CumulativeEarnMoney, 50);
  EXPECT_EQ(w.CumulativeSpendMoney, -100);
  EXPECT_EQ(w.CumulativeEarnGold, 7);
  EXPECT_EQ(w.CumulativeEarnTrophy, 3);
  const SaveData& d = again.Save().Data();
  EXPECT_EQ(*d.Find<double>("Vantor.CurrencySystem.CumulativeEarningMoney"), 50);
  EXPECT_EQ(*d.Find<double>("Vantor.CurrencySystem.CumulativeSpendMoney"), -100);
  // The gold and trophy spend totals are stored too, although this test spends neither.
  for (const char* key : {"Vantor.CurrencySystem.CumulativeEarningGold", "Vantor.CurrencySystem.CumulativeSpendGold",
                          "Vantor.CurrencySystem.CumulativeEarningTrophy",
                          "Vantor.CurrencySystem.CumulativeSpendTrophy"})
    EXPECT_NE(d.Find<double>(key), nullptr) << key;
  // 0 is the stored value of Money.
  EXPECT_EQ(*d.Find<int32_t>("Vantor.CurrencySystem.ActiveCurrencyType"), 0);
}

TEST_F(CurrencyTest, RealBalanceMovesAtOnceAndTheVisibleOneOnlyThroughTheVisiblePath) {
  Launch run(folder);
  CurrencyData& money = *run.Wallet().GetMoneyCurrency();
  std::vector<std::pair<double, bool>> visible;
  // Records each visible change with its animated flag; it stays connected for the rest of the
  // test, so the list is cleared before each part.
  money.OnVisibleCurrencyUpdate.Connect([&](double change, bool animated) { visible.push_back({change, animated}); });

  struct Case {
    CurrencySenderType sender;
    bool eventSent;
  };
  // All three senders move both balances alike. The sender only decides whether an
  // AddCurrencyEvent goes out, and None sends nothing.
  for (const Case& c : {Case{CurrencySenderType::None, false}, Case{CurrencySenderType::PrintMachine_Upgrade_Spend, true},
                        Case{CurrencySenderType::OfflineEarning_Popup_Earn, true}}) {
    SCOPED_TRACE(static_cast<int>(c.sender));
    run.journal.adds.clear();
    visible.clear();
    const double before = money.Currency();
    EXPECT_EQ(money.AddCurrency(25, c.sender), before + 25);
    EXPECT_EQ(money.VisibleCurrency(), before + 25);
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0], std::make_pair(25.0, false));
    ASSERT_EQ(run.journal.adds.size(), c.eventSent ? 1u : 0u);
    if (c.eventSent) {
      EXPECT_EQ(run.journal.adds[0].currencyType, CurrencyType::Money);
      EXPECT_EQ(run.journal.adds[0].addAmount, 25);
      EXPECT_EQ(run.journal.adds[0].finalAmount, before + 25);
      EXPECT_EQ(run.journal.adds[0].senderType, c.sender);
    }
  }

  // The flow form: the real balance moves, the visible one waits for the icons to land.
  visible.clear();
  const double before = money.Currency();
  std::function<void()> land;
  double flown = 0;
  // Plays the part of the icon flight by keeping the landing as a function that the test calls
  // when it chooses. The amount and the callback are copied into it, since the parameters are gone
  // by then.
  money.OnCurrencyUpdateFlow = [&](double change, engine::Vector3, std::function<void()> onComplete) {
    flown = change;
    land = [&money, change, onComplete] {
      if (onComplete) onComplete();
      // Whoever takes the flow has to raise the visible change itself; until this call the visible
      // balance stays where it was.
      money.RaiseVisibleCurrencyUpdate(change, false);
    };
  };
  bool completed = false;
  // The real balance is 40 higher straight away, while the listener hears nothing until land()
  // runs.
  money.AddCurrency(40, CurrencySenderType::InvestorRewarded_Earn, {1, 2, 3}, [&] { completed = true; });
  EXPECT_EQ(money.Currency(), before + 40);
  EXPECT_EQ(flown, 40);
  EXPECT_TRUE(visible.empty());
  EXPECT_EQ(money.VisibleCurrency(), before);
  land();
  EXPECT_TRUE(completed);
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(money.VisibleCurrency(), before + 40);

  // A currency that nothing flies for (skip tickets, diamonds): the flow form shows the change
  // at once and completes.
  visible.clear();
  completed = false;
  money.OnCurrencyUpdateFlow = nullptr;
  money.AddCurrency(5, CurrencySenderType::None, {1, 2, 3}, [&] { completed = true; });
  EXPECT_TRUE(completed);
  ASSERT_EQ(visible.size(), 1u);
  // The 40 that landed and the 5 shown at once make 45.
  EXPECT_EQ(money.VisibleCurrency(), before + 45);
}

TEST_F(CurrencyTest, SpendingMoreThanTheBalanceStoresZeroAndReportsTheFullChange) {
  Launch run(folder);
  CurrencyData& money = *run.Wallet().GetMoneyCurrency();
  money.SetCurrency(300, false);
  double change = 0;
  money.OnVisibleCurrencyUpdate.Connect([&](double c, bool) { change = c; });
  // From 300, a spend of 500 leaves 0 in the wallet and in the save. The visible change and the
  // spend total carry the full -500, and the event carries 300 - 500 = -200.
  EXPECT_EQ(money.AddCurrency(-500, CurrencySenderType::PressMachine_Unlock_Spend), 0);
  EXPECT_EQ(run.Save().Get<double>("Vantor.Currency.GOLD", -1), 0);
  EXPECT_EQ(change, -500);
  ASSERT_EQ(run.journal.adds.size(), 1u);
  EXPECT_EQ(run.journal.adds[0].finalAmount, -200) << "the event carries the asked balance";
  EXPECT_EQ(run.Wallet().CumulativeSpendMoney, -500);
}

TEST_F(CurrencyTest, ASavedBalanceThatIsNotAFiniteAmountIsMendedOnLoadAndItsKeyLogged) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    CurrencyType type;
    double saved, loaded;
  };
  // NaN, negative amounts and negative infinity become 0, and positive infinity becomes the
  // largest double. The sound 150 has to come through unchanged and without a log entry.
  const Case cases[] = {{CurrencyType::Money, kNaN, 0},
                        {CurrencyType::Gold, -5, 0},
                        {CurrencyType::Trophy, -kInf, 0},
                        {CurrencyType::Crypto, kInf, std::numeric_limits<double>::max()},
                        {CurrencyType::Diamond, 150, 150}};
  {
    Launch run(folder);
    // The values are put straight into the save, because the wallet's own SetCurrency turns a NaN
    // into 0, as the last check shows.
    for (const Case& c : cases) run.Save().Set<double>(run.Wallet().GetCurrency(c.type)->SaveKey(), c.saved);
    run.Save().PersistData();
  }
  // Created before the second launch, so that it hears what is logged during loading.
  engine::test::LogRecorder log;
  Launch again(folder);
  for (const Case& c : cases) {
    CurrencyData& currency = *again.Wallet().GetCurrency(c.type);
    SCOPED_TRACE(currency.SaveKey());
    // A missing key would give Money its start balance of 200, so the 0 shows that the stored NaN
    // was read and mended.
    EXPECT_EQ(currency.Currency(), c.loaded);
    EXPECT_EQ(currency.VisibleCurrency(), c.loaded);
    EXPECT_EQ(again.Save().Get<double>(currency.SaveKey(), -1), c.loaded) << "mended where it is stored";
    // The quotes matter: without them the key ending in GOLD would also match the one ending in
    // GOLDBAR. NaN is unequal to every number, so its case expects a log entry as well.
    EXPECT_EQ(log.Contains("'" + currency.SaveKey() + "'"), c.saved != c.loaded);
  }
  CurrencyData& money = *again.Wallet().GetMoneyCurrency();
  EXPECT_EQ(money.AddCurrency(10, CurrencySenderType::None), 10) << "play goes on from the mended balance";
  EXPECT_EQ(money.SetCurrency(kNaN, false), 0) << "nor can a NaN be written";
}

// Positive changes add to the earn total and negative ones to the spend total, while 0 touches
// neither. Crypto and Diamond have no totals, so their changes must leave all six figures alone.
TEST_F(CurrencyTest, CumulativeTotalsTrackMoneyGoldAndTrophyOnly) {
  Launch run(folder);
  CurrencySystem& w = run.Wallet();
  w.GetMoneyCurrency()->AddCurrency(100, CurrencySenderType::None);
  w.GetMoneyCurrency()->AddCurrency(-30, CurrencySenderType::None);
  w.GetMoneyCurrency()->AddCurrency(0, CurrencySenderType::None);
  w.GetGoldCurrency()->AddCurrency(12, CurrencySenderType::None);
  w.GetGoldCurrency()->AddCurrency(-2, CurrencySenderType::MenuUpgrade_ArmTweak_Spend);
  w.GetTrophyCurrency()->AddCurrency(-1, CurrencySenderType::None);
  w.GetCryptoCurrency()->AddCurrency(1000, CurrencySenderType::None);
  w.GetDiamondCurrency()->AddCurrency(-5, CurrencySenderType::None);
  EXPECT_EQ(w.CumulativeEarnMoney, 100);
  EXPECT_EQ(w.CumulativeSpendMoney, -30);
  EXPECT_EQ(w.CumulativeEarnGold, 12);
  EXPECT_EQ(w.CumulativeSpendGold, -2);
  EXPECT_EQ(w.CumulativeEarnTrophy, 0);
  EXPECT_EQ(w.CumulativeSpendTrophy, -1);
  // Six of the eight changes here are gains or spends without a sender, one is a zero, and only
  // the gold spend names one.
  EXPECT_TRUE(run.journal.adds.size() == 1u) << "only the one with a sender";
}

TEST_F(CurrencyTest, TurnsGoForwardWithTheirEventsAndSaveAtOnce) {
  {
    Launch run(folder);
    CurrencySystem& w = run.Wallet();
    w.GetMoneyCurrency()->AddCurrency(1000, CurrencySenderType::None);
    // A key that has nothing to do with the wallet and is so far only in memory. Finding it in the
    // file later shows that the turn writes the whole save, not just its own value.
    run.Save().Set<double>("Test.Marker", 1);

    w.TurnToCrypto();
    run.Advance(1.0 / 60);  // a window joins the window system at its start step
    EXPECT_NE(Vantor::GetSystem<WindowSystem>()->Get<MetaChangeLoadingWindow>(), nullptr) << "shown over the turn";
    EXPECT_EQ(w.ActiveCurrencyType(), CurrencyType::Crypto);
    EXPECT_EQ(w.ActiveCurrencyData(), w.GetCryptoCurrency());
    EXPECT_EQ(w.GetCurrencyTypeFromSavedValue(), CurrencyType::Crypto);
    {
      // Already on disk, before any periodic save.
      std::string bytes;
      // Reads the file itself, because the save system would answer from memory even if nothing
      // had been written.
      ASSERT_TRUE(engine::ReadFile(folder + "/Save.dat", bytes));
      const DecodeResult disk =
          DecodeSaveDataJson(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      ASSERT_TRUE(disk.data.has_value()) << disk.error;
      EXPECT_EQ(*disk.data->Find<int32_t>("Vantor.CurrencySystem.ActiveCurrencyType"), 1);
      EXPECT_EQ(*disk.data->Find<double>("Test.Marker"), 1);
      // The start balance of 200 and the gain of 1000.
      EXPECT_EQ(*disk.data->Find<double>("Vantor.Currency.GOLD"), 1200);
    }
    w.TurnToThirdCurrency();
    w.TurnToFourthCurrency();
    // Each turn sends its turn event first and the new size after it; listeners may count on that
    // order.
    EXPECT_EQ(run.journal.lines, (std::vector<std::string>{"turn Money->Crypto", "size Crypto 2.50",
                                                           "turn Crypto->ThirdCurrency", "size ThirdCurrency 2.70",
                                                           "turn ThirdCurrency->FourthCurrency",
                                                           "size FourthCurrency 2.90"}));
    EXPECT_EQ(run.analytics.events,
              (std::vector<std::string>{"turn_to_crypto", "turn_to_third_currency", "turn_to_fourth_currency"}));
    // Height() follows the active currency, while MoneyHeight() keeps Money's own value after the
    // turns.
    EXPECT_EQ(w.Height(), 2.9f);
    EXPECT_EQ(w.MoneyHeight(), 2.3f);
    // The wallet keeps every balance; resetting the factory is its listeners' part.
    EXPECT_EQ(w.GetMoneyCurrency()->Currency(), 1200);
  }
  Launch again(folder);
  EXPECT_EQ(again.Wallet().ActiveCurrencyType(), CurrencyType::FourthCurrency);
  // A restart on an upgraded currency sends its size but no turn, so listeners do not mistake it
  // for a new one.
  EXPECT_EQ(again.journal.lines, std::vector<std::string>{"size FourthCurrency 2.90"}) << "start-up on an upgraded one";
}

// Money is active here, yet the event names Crypto. The from value belongs to the method called
// and is not read from the current state.
TEST_F(CurrencyTest, ATurnSendsItsOwnFromValueWhateverWasActive) {
  Launch run(folder);
  run.Wallet().TurnToThirdCurrency();
  // Stops the test before lines[0] is read from an empty list.
  ASSERT_FALSE(run.journal.lines.empty());
  EXPECT_EQ(run.journal.lines[0], "turn Crypto->ThirdCurrency");
}

TEST_F(CurrencyTest, SavedActiveValueMapsToTheStartCurrency) {
  struct Case {
    int32_t saved;
    CurrencyType active;
  };
  // 0 is Money itself, and 4 and -1 fall back to it. 2 and 3 pick their own currency, which also
  // sends one resize at start-up.
  for (const Case& c : {Case{0, CurrencyType::Money}, Case{4, CurrencyType::Money}, Case{-1, CurrencyType::Money},
                        Case{2, CurrencyType::ThirdCurrency}, Case{3, CurrencyType::FourthCurrency}}) {
    SCOPED_TRACE(c.saved);
    // The cases share one folder, so it is emptied to keep the save of the case before out of the
    // next launch.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Launch run(folder, c.saved);
    EXPECT_EQ(run.Wallet().ActiveCurrencyType(), c.active);
    EXPECT_EQ(run.journal.lines.size(), c.active == CurrencyType::Money ? 0u : 1u);
  }
}

// The forwarder goes by the currency active at the time of the change: 7 passes while Money is
// active and 9 once Crypto is, while 5, 6 and 8 are dropped.
TEST_F(CurrencyTest, VisibleChangesReachTheActiveForwarderOnlyForTheActiveCurrency) {
  Launch run(folder);
  CurrencySystem& w = run.Wallet();
  std::vector<double> forwarded;
  w.OnActiveCurrencyVisibleUpdate.Connect([&](double change, bool) { forwarded.push_back(change); });
  w.GetCryptoCurrency()->AddCurrency(5, CurrencySenderType::None);
  w.GetGoldCurrency()->AddCurrency(6, CurrencySenderType::None);
  w.GetMoneyCurrency()->AddCurrency(7, CurrencySenderType::None);
  w.TurnToCrypto();
  w.GetMoneyCurrency()->AddCurrency(8, CurrencySenderType::None);
  w.GetCryptoCurrency()->AddCurrency(9, CurrencySenderType::None);
  EXPECT_EQ(forwarded, (std::vector<double>{7, 9}));
}

TEST_F(CurrencyTest, CumulativeEventGoesOutOncePerRemoteDuration) {
  Launch run(folder);
  // Set after the launch, so the wallet has to read the duration while running and not only once
  // at start-up.
  Vantor::GetSystem<RemoteConfigurationSystem>()->cumulativeCurrencySendDuration = 2;
  run.Advance(1.9);
  EXPECT_TRUE(run.journal.lines.empty());
  run.Advance(0.3);
  EXPECT_EQ(run.journal.lines, std::vector<std::string>{"cumulative"});
  // The checks fall at about 1.9, 2.2, 3.9 and 4.2 s, just before and after the sends due at 2 and
  // 4 s.
  run.Advance(1.7);
  EXPECT_EQ(run.journal.lines.size(), 1u);
  run.Advance(0.3);
  EXPECT_EQ(run.journal.lines.size(), 2u);
}

TEST_F(CurrencyTest, ShowPremiumCurrencyMarksThePreference) {
  Launch run(folder);
  EXPECT_EQ(engine::Prefs::GetInt("Vantor.Systems.Currency.ShowPremiumCurrencyKey", 0), 0);
  int heard = 0;
  struct Counter {
    int* n;
    void On(ShowPremiumCurrencyEvent&) { ++*n; }
  } counter{&heard};
  EventManager::RegisterHandler(&counter, &Counter::On);
  // Sending the event is enough: the preference is already stored when Send() returns.
  ShowPremiumCurrencyEvent::Create().Send();
  EXPECT_EQ(engine::Prefs::GetInt("Vantor.Systems.Currency.ShowPremiumCurrencyKey", 0), 1);
  EXPECT_EQ(heard, 1);
}

TEST_F(CurrencyTest, DebugGrantSetsTheBalanceWithoutWalletEventsOrTotals) {
  Launch run(folder);
  CurrencySystem& w = run.Wallet();
  EXPECT_TRUE(w.SetBalance(CurrencyType::Gold, 42));
  // A type without a balance in the wallet is refused with false.
  EXPECT_FALSE(w.SetBalance(CurrencyType::ThirdGold, 1));
  EXPECT_TRUE(run.journal.adds.empty());
  EXPECT_EQ(w.CumulativeEarnGold, 0);
  const std::vector<CurrencyBalance> balances = CurrencyBalances(w);
  // One entry for each currency the wallet holds; the types it returns null for are not listed.
  ASSERT_EQ(balances.size(), 9u);
  EXPECT_EQ(balances[0].name, "Money");
  EXPECT_EQ(balances[0].real, 200);
  EXPECT_EQ(balances[1].name, "Gold");
  EXPECT_EQ(balances[1].key, "GOLDBAR");
  EXPECT_EQ(balances[1].real, 42);
  // Setting a balance moves the visible amount along with the real one, so nothing is left waiting
  // for a flight.
  EXPECT_EQ(balances[1].visible, 42);
}

TEST_F(CurrencyTest, MetaChangeWindowFadesInHoldsAndFadesOutByItself) {
  Launch run(folder);
  auto* window = Vantor::GetSystem<WindowSystem>()->Show<MetaChangeLoadingWindow>();
  ASSERT_NE(window, nullptr);
  engine::CanvasGroup* group = window->CanvasGroup();
  ASSERT_NE(group, nullptr);
  // The fade in takes 0.3 s, so at 0.2 s the alpha is partway. At 1.4 s the window is holding, at
  // 2.0 s it is past 0.3 + 1.5 and fading out, and at 2.5 s it is gone.
  run.Advance(0.2);
  EXPECT_GT(group->Alpha(), 0.2f);
  EXPECT_LT(group->Alpha(), 1.0f);
  run.Advance(1.2);
  EXPECT_EQ(group->Alpha(), 1.0f) << "holding";
  EXPECT_FALSE(window->IsVisible());
  run.Advance(0.6);  // 0.3 + 1.5 done
  EXPECT_TRUE(window->IsDisappearing());
  run.Advance(0.5);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_FALSE(window->IsDisappearing());
  EXPECT_EQ(group->Alpha(), 0.0f);
}

class CurrencyDataFileTest : public CurrencyTest {
 protected:
  // Puts a copy of the authored file into the test's folder with the first match of the given text
  // replaced, and returns its path. The authored file is only read.
  std::string Write(const std::string& from, const std::string& to) {
    std::string text;
    std::ifstream in(DefaultDataRoot() + "/economy/Currencies.json");
    text.assign(std::istreambuf_iterator<char>(in), {});
    const auto at = text.find(from);
    // If the text is no longer in the authored file, the copy would load without an error; this
    // names the text as the cause.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const std::string path = folder + "/Currencies.json";
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // caller loads it.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(CurrencyDataFileTest, AuthoredFileLoadsWithTheStartValues) {
  const EconomyData data = AuthoredData();
  // The same nine currencies that the wallet test looks up one by one.
  EXPECT_EQ(data.currencies.size(), 9u);
  EXPECT_FLOAT_EQ(data.commonData->MONEY_FLOW_DURATION, 0.4f);
  EXPECT_EQ(data.commonData->START_FOURTH_CURRENCY, 80);
  EXPECT_EQ(data.commonData->MONEY_ROLL_SPEED, 200);
  EXPECT_TRUE(data.currencies[0].willAbbrivate);
  EXPECT_FALSE(data.currencies[3].willAbbrivate);
}

TEST_F(CurrencyDataFileTest, BadFileNamesThePathAndTheField) {
  struct Case {
    const char* from;
    const char* to;
    const char* field;
  };
  // Each edit breaks one rule: a duration of zero, a missing field, a key that does not fit its
  // type, a type that is unknown or out of place, a number instead of a bool, a size for Gold, and
  // text that is no longer valid JSON. Only the first match is edited, which is why the flow flag
  // is expected at currencies[2].
  for (const Case& c : {
           Case{"\"MONEY_FLOW_DURATION\": 0.4", "\"MONEY_FLOW_DURATION\": 0", "commonData.MONEY_FLOW_DURATION"},
           Case{"\"START_THIRD_CURRENCY\": 50,", "", "commonData.START_THIRD_CURRENCY: is missing"},
           Case{"\"key\": \"GOLD\",", "\"key\": \"MONEY\",", "currencies[0].key: 'MONEY' must be 'GOLD'"},
           Case{"\"currencyType\": \"Gold\"", "\"currencyType\": \"GoldCrypto\"", "currencies[1].currencyType"},
           Case{"\"currencyType\": \"Trophy\"", "\"currencyType\": \"Trophies\"", "currencies[2].currencyType"},
           Case{"\"willTrackFlow\": false}", "\"willTrackFlow\": 0}", "currencies[2].willTrackFlow"},
           Case{"\"FourthCurrency\": {", "\"Gold\": {", "currencySizes.Gold"},
           Case{"\"_height\": 2.5,", "", "currencySizes.Crypto._height: is missing"},
           Case{"{\n  \"commonData\"", "[\n  \"commonData\"", "(file)"},
       }) {
    SCOPED_TRACE(c.field);
    const std::string path = Write(c.from, c.to);
    const EconomyDataResult r = LoadEconomyDataFile(path);
    EXPECT_FALSE(r.data.has_value());
    // The message has to start with the path; rfind with position 0 finds it nowhere else.
    EXPECT_EQ(r.error.rfind(path + ": ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
  }
  // This loader takes a data root and adds economy/Currencies.json itself. A file that is not
  // there is reported under (file), as broken JSON is.
  const EconomyDataResult missing = LoadEconomyData(folder + "/nowhere");
  EXPECT_NE(missing.error.find("nowhere/economy/Currencies.json: (file)"), std::string::npos) << missing.error;
}

}  // namespace
}  // namespace presswork
