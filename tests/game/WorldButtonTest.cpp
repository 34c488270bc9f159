#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdvertSourceStub.h"
#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "src/app/AppSystem.h"
#include "src/game/GameData.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputScene.h"
#include "src/app/input/InputSystem.h"
#include "src/sdk/LevelEvents.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/WindowSystem.h"
#include "src/game/StartupScene.h"
#include "src/sdk/analytics/Analytics.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/CurrencySystem.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/economy/TimeSystem.h"
#include "src/framework/save/SaveSystem.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/framework/save/Saver.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineData.h"
#include "src/production/MachineEvents.h"
#include "src/production/MachineSystem.h"
#include "src/production/PressMachine.h"
#include "src/production/PrintMachine.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/production/buttons/MachineButtonBuilders.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PressMachineUpgradeButton.h"
#include "src/production/buttons/PrintMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/buttons/RewardedWorldUIButton.h"
#include "src/production/buttons/CurrencySwitchButtons.h"
#include "src/production/buttons/UnlockButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/production/buttons/WorldButtonTemplates.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/MenuUpgradeType.h"
#include "src/sdk/FrameworkSystem.h"
#include "src/sdk/RemoteConfigurationSystem.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;
using C = CurrencyType;
using S = CurrencySenderType;

// Game seconds per simulated frame. Waits in the tests are whole numbers of these, so Advance(0.1)
// is two frames and Advance(1.1) is twenty-two.
constexpr double kFrame = 0.05;

// What the buttons send on the bus.
struct Journal {
  // Copies of the wallet events in arrival order. Spending shows up as a negative addAmount, so a
  // purchase for 1000 is recorded as -1000.
  std::vector<AddCurrencyEvent> adds;
  std::vector<std::string> turns;
  int affordable = 0;
  std::vector<std::string> machines;  // unlock and upgrade records, and the plain notices
  std::vector<std::string> adverts;   // sender names of rewarded requests
  // Held back rather than run at once, so a test decides when an advert counts as watched and can
  // change the scene in between.
  std::vector<std::function<void()>> completions;
  void OnAdd(AddCurrencyEvent& e) { adds.push_back(e); }
  void OnUnlock(UnlockMachineEvent& e) {
    // The text is type, machine index, arm index. The band bought as number 3 gives "unlock 2 2
    // -1": type 2, zero-based index 2, and -1 because no arm is involved.
    machines.push_back("unlock " + std::to_string(static_cast<int>(e.MachineType)) + " " +
                       std::to_string(e.machineIndex) + " " + std::to_string(e.armIndex));
  }
  void OnUpgrade(UpgradeMachineEvent& e) {
    // Same layout as the unlock record with the level reached at the end: "upgrade 1 0 1 3" is
    // type 1, press machine 0, lane 1, now at level 3.
    machines.push_back("upgrade " + std::to_string(static_cast<int>(e.MachineType)) + " " +
                       std::to_string(e.machineIndex) + " " + std::to_string(e.armIndex) + " " +
                       std::to_string(e.upgradeLevel));
  }
  void OnBandUnlock(BandUnlockEvent&) { machines.push_back("band"); }
  void OnPrintUnlocked(PrintMachineUnlockedEvent&) { machines.push_back("print unlocked"); }
  void OnPrintUpgrade(PrintMachineUpgradeEvent&) { machines.push_back("print tapped"); }
  void OnAdvert(ShowRewardedVideoEvent& e) {
    adverts.push_back(e.SenderName);
    completions.push_back(e.OnCompletedCallback);
  }
  // The name is kept instead of the enum value so that failed comparisons print readable text.
  void OnTurn(TurnActiveCurrencyEvent& e) { turns.push_back(std::string(CurrencyTypeName(e.ToCurrency))); }
  void OnAffordable(ActiveCurrencyChangeButtonIsAffordableForSessionEvent&) { ++affordable; }
  // Each handler's parameter type selects the event it hears. SetUp calls this after the first
  // step, so what start-up sends before then is not in the journal.
  void Listen() {
    EventManager::RegisterHandler(this, &Journal::OnAdd);
    EventManager::RegisterHandler(this, &Journal::OnTurn);
    EventManager::RegisterHandler(this, &Journal::OnAffordable);
    EventManager::RegisterHandler(this, &Journal::OnUnlock);
    EventManager::RegisterHandler(this, &Journal::OnUpgrade);
    EventManager::RegisterHandler(this, &Journal::OnBandUnlock);
    EventManager::RegisterHandler(this, &Journal::OnPrintUnlocked);
    EventManager::RegisterHandler(this, &Journal::OnPrintUpgrade);
    EventManager::RegisterHandler(this, &Journal::OnAdvert);
  }
};

// Every currency alike: three press machines whose levels cost 10, 20, 30 after an unlock of
// 100; five lanes whose print machines unlock for 25 and cost 10, 20, 40 a level. A rewarded
// button may appear at once for anything within 60 s of income.
MachineData TestMachines() {
  MachineData data;
  // In the second list entry 0 is the unlock price and entry n the price of reaching level n. A
  // machine at level L therefore pays entry L + 1 next, and a list of four means level 3 is the
  // last.
  PrintMachineData lane{{1, 2, 3, 4}, {25, 10, 20, 40}};
  PressMachineData press{{4, 3, 2, 1}, {100, 10, 20, 30}, std::vector<PrintMachineData>(kMachineLaneCount, lane)};
  PressMachineRewardedBehaviourData rewarded;
  rewarded._printMachineRewardedBehaviourData.assign(kMachineLaneCount, PrintMachineRewardedBehaviourData{60});
  rewarded._pressMachineUpgradeEarningSeconds = 60;
  rewarded._firstOpenWaitDuration = 0;
  // Both tables are filled for the same columns and the same three machines, so a currency turn
  // changes the wallet that pays but not the prices a test expects.
  for (int column = 0; column < kMachineCurrencyCount; ++column) {
    data.pressMachineDatas[column].assign(3, press);
    data.rewardedBehaviourDatas[column].assign(3, rewarded);
  }
  data.bandsManagerUpgradeData.upgradeAmounts = {0, 50, 400, 2000};
  return data;
}

// One press machine with three lanes as the factory lays them out: the press machine's upgrade
// button beside it, and on every lane the print machine with its upgrade button and, from the
// second lane on, its unlock button chained to the lane before.
struct Floor {
  // Fewer than kMachineLaneCount, which the tables cover, so the lane index used here stays inside
  // the price data.
  static constexpr int kLanes = 3;
  PressMachine* press = nullptr;
  PressMachineUpgradeButton* pressUpgrade = nullptr;
  PrintMachine* print[kLanes] = {};
  PrintMachineUpgradeButton* printUpgrade[kLanes] = {};
  PrintMachineUnlockButton* printUnlock[kLanes] = {};  // none on lane 0

  // The id is the root of the save keys: "Press0" leads to "Floor_Press0_UpgradeLevel" for the
  // machine and "Floor_Press0Upgrade_UpgradeLevel" for its button. Two floors in one test need
  // different ids, and a test that wants a saved level must write it before constructing the
  // floor.
  explicit Floor(const std::string& id, int32_t index = 0) {
    // The builder captures this and fills the member pointers while Instantiate runs, so they are
    // set by the time HandOut uses them. The floor must therefore be built in the place where it
    // stays.
    engine::Instantiate(engine::Template{id, [this, id](engine::SceneObject& root) {
      root.AddComponent<Saver>("Floor", id);
      engine::Transform& t = root.GetTransform();
      // The buttons are made before their machines because a machine takes its links as a
      // constructor argument.
      pressUpgrade = &CreatePressMachineUpgradeButton({&t, {-1, 1, 0}, {}, "Floor", id + "Upgrade"});
      PressMachine::Links links;
      for (int lane = 0; lane < kLanes; ++lane) {
        const std::string laneId = id + "Print" + std::to_string(lane);
        PrintMachine::Links p;
        // On lane 1 the predecessor passed on is null, because lane 0 has no unlock button. Lane 1
        // thus waits for nobody, while lane 2 waits for lane 1.
        if (lane > 0)
          p.unlockButton = printUnlock[lane] =
              &CreatePrintMachineUnlockButton({&t, {float(lane), 1, -1}, {}, "Floor", laneId + "Unlock"},
                                              printUnlock[lane - 1]);
        p.upgradeButton = printUpgrade[lane] =
            &CreatePrintMachineUpgradeButton({&t, {float(lane), 1, -1}, {}, "Floor", laneId + "Upgrade"});
        // Each print machine gets its own child object and saver, so its state is stored apart
        // from the press machine's and it can be shown or hidden alone.
        engine::SceneObject& machine = engine::SceneObject::Create("PrintMachine" + std::to_string(lane), &t);
        machine.AddComponent<Saver>("Floor", laneId);
        print[lane] = &machine.AddComponent<PrintMachine>(CurrencyType::Money, lane, p);
        links.printMachines.push_back(print[lane]);
      }
      links.upgradeButton = pressUpgrade;
      press = &root.AddComponent<PressMachine>(links);
    }});
    // Done after the whole tree exists, since the press machine passes its table down to print
    // machines and buttons that must already be linked.
    HandOut(index);
  }
  // What the machines manager does at start and after a turn; the machines pass their tables on
  // to their buttons.
  void HandOut(int32_t index = 0) {
    const MachineData& tables = Vantor::GetSystem<MachineSystem>()->Data();
    // The active currency is looked up at the time of the call, so calling this again after a turn
    // picks the column of the new currency.
    press->SetUpgradeData(tables.PressMachine(Vantor::GetSystem<CurrencySystem>()->ActiveCurrencyType(), index), index);
  }
};

// The start-up systems the buttons reach, on the authored data, and the floor the buttons are
// placed on by code.
class WorldButtonTest : public engine::test::EngineTest {
 protected:
  // The order is fixed: storage is pointed at a fresh folder first, then the game data is loaded
  // and altered, then the scene that uses both is loaded. Nothing from an earlier test can reach
  // the saves or preferences read here.
  void SetUp() override {
    folder = test::FreshTestFolder("buttons");
    engine.GetPlatform().SetPersistentDataPath(folder);
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/Prefs.json"));
    GameDataResult loaded = LoadGameData(DefaultDataRoot());
    ASSERT_EQ(loaded.error, "");
    // A copy, so that the machine and menu tables can be replaced while the rest keeps its
    // authored values.
    GameData data = *loaded.data;
    data.machines = TestMachines();
    // Sustainable machines takes 0, 10 or 100 per cent off the print machine prices.
    auto& sustainable = data.menuUpgrades.tables[MenuUpgradeSlot(MenuUpgradeType::SustainableMachines)];
    for (MenuUpgradeButtonData& column : sustainable) column = {{0, 10, 100}, {0, 1, 1}};
    // The builder holds its own copy of the data, so it does not depend on a local of SetUp
    // whenever the scene gets built.
    engine.Scenes().SetBuildList({{"Scenes/Startup.scene", [data](engine::Scene& s) {
                                     engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                     engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                                     AppSettings settings;
                                     settings.saveFormat = SaveFormat::JSON;
                                     systems.AddComponent<AppSystem>(settings);
                                     systems.AddComponent<SaveSystem>();
                                     systems.AddComponent<RemoteConfigurationSystem>();
                                     systems.AddComponent<FrameworkSystem>();
                                     systems.AddComponent<WindowSystem>(GameWindowTemplates());
                                     AddGameStateSystems(systems, data);
                                   }},
                                  {"Scenes/Input.scene", [](engine::Scene& s) {
                                     AddCameras(s);
                                     BuildInputScene(s);
                                   }}});
    // Only the start-up scene is loaded here. The input scene at index 1 is left to the test that
    // needs cameras and pointer taps.
    engine.Scenes().LoadScene(0);
    // One frame lets the systems start before the advert stub and the journal are attached.
    Step();
    adverts.Install();
    journal.Listen();
  }
  // The engine quits before the folder goes, so anything it still writes on the way out has a
  // place to land. With the error code overload a failed removal is reported in ec and does not
  // throw out of the teardown.
  void TearDown() override {
    engine.Quit();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  CurrencySystem& Wallet() { return *Vantor::GetSystem<CurrencySystem>(); }
  brimlow::TutorialSystem& Tutorial() { return *Vantor::GetSystem<brimlow::TutorialSystem>(); }
  // Completes the three steps that hold back purchases. Tests that are not about the guided
  // session call this first, as upgrade taps would otherwise be ignored.
  void CompleteMoneyTutorial() {
    Tutorial().CompletedPressMachineTutorial();
    Tutorial().CompletedPrintMachineTutorial();
    Tutorial().CompletedBandTutorial();
  }
  SaveSystem& Save() { return *Vantor::GetSystem<SaveSystem>(); }
  double Balance(C type) { return Wallet().GetCurrency(type)->Currency(); }
  // A debug grant: the balance and a visible change at once, no wallet event.
  void Grant(C type, double amount) { ASSERT_TRUE(Wallet().SetBalance(type, amount)); }
  // Rounds to the nearest whole frame. 0.3 / 0.05 can come out a hair under 6 in floating point,
  // and cutting it off would lose a frame; with 0.5 added it gives 6.
  void Advance(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }

  // In the format {0} is replaced by the shortened price, so 400 with the default format reads
  // "$400". A null parent puts the button at the root of the scene.
  static UpgradeWorldUIButton& BuyButton(engine::Transform* parent, C priceCurrency, bool levelText = false,
                                         std::string format = "${0}") {
    UpgradeWorldButtonOptions o;
    o.withLevelText = levelText;
    o.settings.currencyType = priceCurrency;
    o.settings.priceTextFormat = std::move(format);
    return CreateUpgradeWorldUIButton(parent, o);
  }

  // An unlock button of kind T on its own object with its saver, its buy button beneath it.
  template <class T, class... Args>
  T& MakeUnlockButton(const std::string& guid, C priceCurrency, Args&&... args) {
    // The guid serves as object name and as the second half of the save key, so "band-3" is stored
    // under "Floor_band-3_unlocked". Use a new guid for each button in a test, or a later one
    // finds the earlier one's unlock.
    engine::SceneObject& holder = engine::SceneObject::Create(guid);
    holder.AddComponent<Saver>("Floor", guid);
    UpgradeWorldUIButton& buy = BuyButton(&holder.GetTransform(), priceCurrency);
    // The buy button comes first for each kind of unlock button; the remaining arguments are
    // passed on as they are and differ by kind, such as price, object to reveal or currency.
    return holder.AddComponent<T>(&buy, std::forward<Args>(args)...);
  }

  void ExpectAffordableEventOnceAfterTwentyFiveSeconds(CurrencySwitchButton& button, C listened);

  std::string folder;
  Journal journal;
  test::AdvertSourceStub adverts;
};

// ---------------------------------------------------------------- buy button

TEST_F(WorldButtonTest, PriceTextTakesTheFormatOfThePriceCurrency) {
  // Money and Crypto prices both follow whichever currency is active, which is why the button set
  // to Crypto reads "1.5k coins" while Money is active. Gold and Population keep their own sprite
  // through each turn.
  UpgradeWorldUIButton& active = BuyButton(nullptr, C::Money, /*levelText=*/true);
  UpgradeWorldUIButton& custom = BuyButton(nullptr, C::Crypto, false, "{0} coins");
  UpgradeWorldUIButton& gold = BuyButton(nullptr, C::Gold);
  UpgradeWorldUIButton& population = BuyButton(nullptr, C::Population);
  struct Case {
    // Null in the first row, which checks the starting currency without a turn. The other rows run
    // in order, each turning on from the currency the last one left active.
    void (CurrencySystem::*turn)();
    const char* active;  // price text of the buttons priced in the active currency
    const char* custom;
  } cases[] = {
      {nullptr, "$1.5k", "1.5k coins"},  // Money keeps the stored format
      {&CurrencySystem::TurnToCrypto, "<sprite name=\"Bitcoin\">1.5k", "<sprite name=\"Bitcoin\">1.5k"},
      {&CurrencySystem::TurnToThirdCurrency, "<sprite name=\"Caesar\">1.5k", "<sprite name=\"Caesar\">1.5k"},
      {&CurrencySystem::TurnToFourthCurrency, "<sprite name=\"Ticket\">1.5k", "<sprite name=\"Ticket\">1.5k"},
  };
  for (const Case& c : cases) {
    if (c.turn) (Wallet().*c.turn)();
    const std::string at(CurrencyTypeName(Wallet().ActiveCurrencyType()));
    // The price has to be set again after each turn for the text to be rebuilt here. 1500 shows as
    // "1.5k", and 7 goes to the level text where there is one.
    for (UpgradeWorldUIButton* b : {&active, &custom, &gold, &population}) b->SetPriceText(1500, 7);
    EXPECT_EQ(active.PriceText()->GetText(), c.active) << at;
    EXPECT_EQ(custom.PriceText()->GetText(), c.custom) << at;
    EXPECT_EQ(gold.PriceText()->GetText(), "<sprite name=\"Gold\">1.5k") << at;
    EXPECT_EQ(population.PriceText()->GetText(), "<sprite name=\"Population\">1.5k") << at;
    EXPECT_EQ(active.LevelText()->GetText(), "7");
  }
  EXPECT_EQ(gold.LevelText(), nullptr) << "the level text is optional";
}

TEST_F(WorldButtonTest, BackgroundFollowsTheBalanceOfThePriceCurrencyWhileShown) {
  UpgradeWorldUIButton& money = BuyButton(nullptr, C::Money);
  UpgradeWorldUIButton& gold = BuyButton(nullptr, C::Gold);
  // The third button gets the same price and balance as the money button but has its colour fixed,
  // so a sprite that moved would show that the setting was ignored.
  UpgradeWorldButtonOptions fixed;
  fixed.settings.unchangableColor = true;
  UpgradeWorldUIButton& unchangable = CreateUpgradeWorldUIButton(nullptr, fixed);
  Step();
  Grant(C::Money, 200);
  Grant(C::Gold, 0);
  for (UpgradeWorldUIButton* b : {&money, &gold, &unchangable}) b->SetPriceText(500, 0);
  // Sprite names for a price that is covered and one that is not. A balance of 200 against a price
  // of 500 starts on the second.
  const std::string active = "WorldButton_Active", deactive = "WorldButton_Deactive";
  EXPECT_EQ(money.Background()->Sprite(), deactive);

  // Rows build on each other, because a grant touches one currency and the other keeps its last
  // balance. In the second row Money still holds 600, so both buttons are buyable.
  struct Change {
    C currency;
    double balance;
    bool moneyBuyable, goldBuyable;
  } changes[] = {
      {C::Money, 600, true, false},  // a visible change refreshes without a new price
      {C::Gold, 500, true, true},    // exactly the price is enough
      {C::Money, 499, false, true},
      {C::Gold, 10, false, false},
  };
  for (const Change& s : changes) {
    Grant(s.currency, s.balance);
    EXPECT_EQ(money.IsBuyable(), s.moneyBuyable) << CurrencyTypeName(s.currency) << " " << s.balance;
    EXPECT_EQ(money.Background()->Sprite(), s.moneyBuyable ? active : deactive);
    EXPECT_EQ(gold.IsBuyable(), s.goldBuyable) << CurrencyTypeName(s.currency) << " " << s.balance;
    EXPECT_EQ(gold.Background()->Sprite(), s.goldBuyable ? active : deactive);
  }
  EXPECT_EQ(unchangable.Background()->Sprite(), deactive) << "the authored background never changes";

  // Hidden at a balance of 499, then 900 is granted against a price of 500. The old answer has to
  // stay until Show reads the wallet again.
  money.Hide();
  Grant(C::Money, 900);
  EXPECT_FALSE(money.IsBuyable()) << "a hidden button does not listen";
  money.Show();
  EXPECT_TRUE(money.IsBuyable()) << "shown again, it catches up with the balance";
}

TEST_F(WorldButtonTest, CurrencyTurnMovesTheActiveCurrencySubscription) {
  UpgradeWorldUIButton& active = BuyButton(nullptr, C::Money);
  UpgradeWorldUIButton& population = BuyButton(nullptr, C::Population);
  UpgradeWorldUIButton& hidden = BuyButton(nullptr, C::Money);
  Step();
  // Hidden before the turn, so the button misses the change of currency and has to find the new
  // one when it is shown.
  hidden.Hide();
  Grant(C::Money, 0);
  Grant(C::Population, 0);
  active.SetPriceText(50, 0);
  population.SetPriceText(50, 0);
  hidden.SetPriceText(50, 0);

  Wallet().TurnToCrypto();
  Grant(C::Crypto, 0);
  // With a price of 50, a button still subscribed to Money would turn buyable at 100. Crypto is
  // held at 0 so that only a wrong subscription could pass.
  Grant(C::Money, 100);
  EXPECT_FALSE(active.IsBuyable()) << "Money no longer prices it";
  Grant(C::Crypto, 60);
  EXPECT_TRUE(active.IsBuyable()) << "Crypto does";
  Grant(C::Population, 60);
  EXPECT_TRUE(population.IsBuyable()) << "a Population button ignores the turn";
  hidden.Show();
  EXPECT_TRUE(hidden.IsBuyable()) << "a button hidden during the turn listens to the new currency";
  // Dropping Crypto to 10 has to reach both buttons, which proves that the one shown late is
  // really subscribed and did not merely read the balance once.
  Grant(C::Crypto, 10);
  EXPECT_FALSE(hidden.IsBuyable());
  EXPECT_FALSE(active.IsBuyable());
}

TEST_F(WorldButtonTest, ClickRunsTheActionThenPulsesFromTheBaseScale) {
  UpgradeWorldButtonOptions o;
  // Straight out to the full multiplier, so the end of the pulse shows its size.
  o.settings.scaleEase = std::make_shared<const engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1));
  UpgradeWorldUIButton& button = CreateUpgradeWorldUIButton(nullptr, o);
  UpgradeWorldUIButton& pulsed = BuyButton(nullptr, C::Money);
  Step();
  // Kept from before the first click, as later scales are judged as multiples of it. World buttons
  // rest at a scale of 0.01.
  const float base = button.BaseScale().x;
  ASSERT_FLOAT_EQ(base, 0.01f);
  int clicks = 0;
  button.clickAction = [&] { ++clicks; };

  button.Click();
  EXPECT_EQ(clicks, 1);
  Advance(0.1);
  const float halfway = button.GetTransform().LocalScale().x;
  // The full pulse is 1.3 times the base, so being above 1.1 after two frames means that more than
  // a third of the swell is done and the next click really interrupts a running pulse.
  EXPECT_GT(halfway, base * 1.1f);
  button.Click();
  EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, base) << "a new click starts again from the base scale";
  // A second tween left on the same button would compete for its scale, so the count has to be one
  // and not two.
  EXPECT_EQ(engine::Engine::Get().Tweens().CountById(button), 1) << "the old pulse was stopped";
  Advance(0.3);
  // The linear curve ends at its top, so the finished pulse rests at 1.3 times the base. The
  // default curve checked below returns to the base instead.
  EXPECT_FLOAT_EQ(button.GetTransform().LocalScale().x, base * 1.3f);

  pulsed.Click();  // no action bound: only the pulse
  Advance(0.1);
  EXPECT_GT(pulsed.GetTransform().LocalScale().x, base * 1.2f);
  Advance(0.2);
  EXPECT_FLOAT_EQ(pulsed.GetTransform().LocalScale().x, base) << "the default pulse comes back to rest";
}

TEST_F(WorldButtonTest, WorldTapReachesTheButtonThroughItsCollider) {
  // A fixed size, so that the pixel offsets used for the taps mean the same wherever the test
  // runs.
  engine::Screen::SetSize(400, 800);
  // Loaded additively to keep the start-up systems alive while the cameras and the input scene are
  // added.
  engine.Scenes().LoadScene(1, engine::LoadSceneMode::Additive);
  Vantor::GetSystem<GameStateSystem>();
  Vantor::GetSystem<InputSystem>();
  Step();
  LevelLoadedEvent::Create(nullptr, nullptr, 1).Send();
  engine::Camera* camera = Vantor::GetSystem<CameraSystem>()->MainCamera();
  ASSERT_NE(camera, nullptr);
  const engine::Transform& eye = camera->GetTransform();
  // Twelve units straight ahead of the camera. Together with the camera's rotation this puts the
  // button squarely in view however the camera is placed.
  const engine::Vector3 at = eye.Position() + eye.Rotation() * engine::Vector3{0, 0, 12};

  UpgradeWorldUIButton& button = BuyButton(nullptr, C::Money);
  button.GetTransform().SetPosition(at);
  button.GetTransform().SetRotation(eye.Rotation());
  int clicks = 0;
  button.clickAction = [&] { ++clicks; };
  Step();
  const engine::Vector3 screen = camera->WorldToScreenPoint(at);
  // The first point lies on the button. The second is 400 pixels to the right, the full width of
  // the screen, and so well clear of the collider.
  for (engine::Vector2 offset : {engine::Vector2{0, 0}, engine::Vector2{400, 0}}) {
    const engine::Vector2 point{screen.x + offset.x, screen.y + offset.y};
    // Press and release are queued with a frame between them, so that the input code sees a press
    // and then a release on the same spot.
    engine::Input::QueuePointerDown(0, point);
    Step(1, kFrame);
    engine::Input::QueuePointerUp(0, point);
    Step(1, kFrame);
  }
  EXPECT_EQ(clicks, 1) << "a tap on the button clicks it, a tap beside it does not";
}

// ---------------------------------------------------------------- unlock base

TEST_F(WorldButtonTest, UnlockButtonSpendsOnlyWhenAffordableAndSavesTheUnlock) {
  engine::SceneObject& reveal = engine::SceneObject::Create("Revealed");
  UnlockButton& button = MakeUnlockButton<UnlockButton>("band-3", C::Money, 300.0f, &reveal);
  // Built without a price, unlike the button above, to check the value an unlock button holds
  // before one is set.
  UnlockButton& unset = MakeUnlockButton<UnlockButton>("never", C::Money);
  Step();
  // Called by hand for the plain unlock button; it sets the price, hides the object to reveal and
  // applies a saved unlock.
  button.Initialize();
  unset.Initialize();
  UpgradeWorldUIButton& buy = *button.BuyButton();
  EXPECT_EQ(buy.Price(), 300);
  EXPECT_EQ(buy.Level(), 0);
  EXPECT_FALSE(reveal.ActiveSelf()) << "the object to unlock waits hidden";
  EXPECT_EQ(button.GetUnlockedSaveKey(), "Floor_band-3_unlocked");

  // One short of the price of 300, so neither the balance nor the state may move.
  Grant(C::Money, 299);
  buy.Click();
  EXPECT_FALSE(button.IsUnlocked());
  EXPECT_EQ(Balance(C::Money), 299);

  Grant(C::Money, 1000);
  buy.Click();
  EXPECT_TRUE(button.IsUnlocked());
  EXPECT_TRUE(Save().Get<bool>("Floor_band-3_unlocked", false));
  EXPECT_EQ(Balance(C::Money), 700);
  EXPECT_TRUE(journal.adds.empty()) << "the base spends with sender None";
  EXPECT_FALSE(button.GetSceneObject().ActiveSelf());
  EXPECT_TRUE(reveal.ActiveSelf());
  // Goes straight to the handler, because the buy button sits under an object that the unlock has
  // just put away.
  button.Onclick();
  EXPECT_EQ(Balance(C::Money), 700) << "an unlocked button takes nothing more";

  Grant(C::Money, 1e38);
  unset.BuyButton()->Click();
  EXPECT_FALSE(unset.IsUnlocked()) << "a price never set is never affordable";

  button.ClearUnlockState();
  // The fallback is true, so a false result can only come from a stored value and not from a
  // missing key.
  EXPECT_FALSE(Save().Get<bool>("Floor_band-3_unlocked", true));
}

TEST_F(WorldButtonTest, SavedUnlockIsReadOnceAndRestoredOnInitialize) {
  // Written before the button exists, so that its first look at the save finds the unlock.
  Save().Set<bool>("Floor_press-1_unlocked", true);
  engine::SceneObject& machine = engine::SceneObject::Create("PressMachine");
  UnlockButton& button = MakeUnlockButton<UnlockButton>("press-1", C::Money, 50.0f, &machine);
  Step();
  button.Initialize();
  EXPECT_TRUE(button.IsUnlocked());
  EXPECT_FALSE(button.GetSceneObject().ActiveSelf()) << "a saved unlock hides the button again";
  EXPECT_TRUE(machine.ActiveSelf());

  UnlockButton& other = MakeUnlockButton<UnlockButton>("press-2", C::Money, 50.0f);
  // This read fixes the answer at false. The save is changed to true right after it, and the
  // button must keep to what it read first.
  EXPECT_FALSE(other.IsUnlocked());
  Save().Set<bool>("Floor_press-2_unlocked", true);
  EXPECT_FALSE(other.IsUnlocked()) << "the state is cached after the first read";
}

// ---------------------------------------------------------------- currency switches

TEST_F(WorldButtonTest, TurnToCryptoPaysWithItsSenderAndTurns) {
  TurnCurrencyToCryptoButton& button = MakeUnlockButton<TurnCurrencyToCryptoButton>("crypto", C::Money, 1000.0f);
  Step();  // initialised when it starts
  EXPECT_EQ(button.BuyButton()->Price(), 1000);
  // One below the price, then 1500 further down: the turn may happen only with the second balance,
  // leaving 1500 - 1000 = 500.
  Grant(C::Money, 999);
  button.BuyButton()->Click();
  EXPECT_TRUE(journal.turns.empty());

  Grant(C::Money, 1500);
  button.BuyButton()->Click();
  ASSERT_EQ(journal.adds.size(), 1u);
  EXPECT_EQ(journal.adds[0].senderType, S::Turn_Currency_To_Crypto);
  EXPECT_EQ(journal.adds[0].addAmount, -1000);
  EXPECT_EQ(Balance(C::Money), 500);
  EXPECT_EQ(journal.turns, (std::vector<std::string>{"Crypto"}));
  EXPECT_TRUE(button.IsUnlocked());
}

TEST_F(WorldButtonTest, ChangeActiveCurrencyPaysTheStepAndUnlocksOneSecondLater) {
  struct Case {
    C priceCurrency;
    C paidIn;  // the wallet entry the price comes from
    S sender;
    const char* turnsTo;
  } cases[] = {
      {C::Money, C::Money, S::Turn_Currency_To_Crypto, "Crypto"},
      {C::Population, C::Population, S::Turn_Currency_To_Third_Currency, "ThirdCurrency"},
      {C::Crypto, C::ThirdCurrency, S::Turn_Currency_To_Fourth_Currency, "FourthCurrency"},  // the active one
  };
  // Gives each button its own save key, so the unlock of one case does not hide the button of the
  // next.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnsTo);
    ChangeActiveCurrencyButton& button =
        MakeUnlockButton<ChangeActiveCurrencyButton>("change-" + std::to_string(n++), c.priceCurrency, c.priceCurrency, 400.0f);
    Step();
    journal.adds.clear();
    journal.turns.clear();
    Grant(c.paidIn, 399);
    button.BuyButton()->Click();
    EXPECT_TRUE(journal.turns.empty()) << "short by one";

    Grant(c.paidIn, 1000);
    button.BuyButton()->Click();
    // The unlock is still pending here, so IsUnlocked alone would not stop a second payment. A
    // single event and a balance of 1000 - 400 = 600 show that the first click blocks it.
    button.BuyButton()->Click();  // a double tap pays once
    ASSERT_EQ(journal.adds.size(), 1u);
    EXPECT_EQ(journal.adds[0].currencyType, c.paidIn);
    EXPECT_EQ(journal.adds[0].senderType, c.sender);
    EXPECT_EQ(Balance(c.paidIn), 600);
    EXPECT_EQ(journal.turns, (std::vector<std::string>{c.turnsTo}));
    EXPECT_FALSE(button.IsUnlocked());
    // Sixteen frames, still inside the second of waiting. The next 0.3 s bring the total to 1.1 s,
    // just past it.
    Advance(0.8);
    EXPECT_FALSE(button.IsUnlocked());
    Advance(0.3);
    EXPECT_TRUE(button.IsUnlocked());
    EXPECT_FALSE(button.GetSceneObject().ActiveSelf());
  }

  ChangeActiveCurrencyButton& gold = MakeUnlockButton<ChangeActiveCurrencyButton>("gold", C::Gold, C::Gold, 1.0f);
  Step();
  Grant(C::Gold, 100);
  // Gold and the active currency both cover the price of 1, so a refusal can only be due to the
  // kind of currency.
  Grant(C::FourthCurrency, 100);
  journal.adds.clear();
  gold.BuyButton()->Click();
  Advance(1.5);
  EXPECT_TRUE(journal.adds.empty());
  EXPECT_FALSE(gold.IsUnlocked()) << "a price in another currency kind buys nothing";

  // FourthCurrency is active after the third case and still holds 100, so lack of funds is not
  // what stops this payment.
  ChangeActiveCurrencyButton& last = MakeUnlockButton<ChangeActiveCurrencyButton>("last", C::Money, C::Money, 1.0f);
  Step();
  last.BuyButton()->Click();
  EXPECT_TRUE(journal.adds.empty()) << "the last currency has no next step to pay for";
  // Disabled before the second is over. Left enabled, the button would have its unlock due within
  // the 1.5 s that follow.
  last.SetEnabled(false);
  Advance(1.5);
  EXPECT_FALSE(last.IsUnlocked()) << "disabling the button drops its pending unlock";
}

// The turn-to-crypto button listens to Money; a change button to the currency it is priced in.
// Either checks the Money balance against its price.
void WorldButtonTest::ExpectAffordableEventOnceAfterTwentyFiveSeconds(CurrencySwitchButton& button, C listened) {
  Step();
  // Both balances already cover the price of 300, so only the elapsed time can hold the event
  // back. The listened currency gets a slightly different amount so that its balance changes even
  // when it is Money.
  Grant(C::Money, 500);
  Grant(listened, 501);
  EXPECT_EQ(journal.affordable, 0) << "not before 25 s of game time";
  // Steps by what is left until 26 s of game time, since loading and setting up have already used
  // some of it.
  Advance(26 - engine::Time::GameTime());
  Grant(C::Money, 100);
  Grant(listened, 101);
  EXPECT_EQ(journal.affordable, 0) << "the Money balance must cover the price";
  // Exactly the price. When the button listens to Money, this change alone must send the event.
  Grant(C::Money, 300);
  if (listened != C::Money) {
    EXPECT_EQ(journal.affordable, 0) << "only changes of the listened currency count";
    // Population rises only to 102, below the price of 300, and the event still goes out: the
    // listened currency gives the signal, while the Money balance is what gets compared.
    Grant(listened, 102);
  }
  EXPECT_EQ(journal.affordable, 1);
  EXPECT_FALSE(button.SendsAffordableEvent());
  Grant(C::Money, 700);
  // Both currencies change again while affordable, so a button that had not recorded its first
  // event would send another.
  Grant(listened, 700);
  EXPECT_EQ(journal.affordable, 1) << "once per run";
}

TEST_F(WorldButtonTest, TurnToCryptoTellsOnceWhenAffordableLateEnough) {
  ExpectAffordableEventOnceAfterTwentyFiveSeconds(
      MakeUnlockButton<TurnCurrencyToCryptoButton>("crypto", C::Money, 300.0f), C::Money);
}

TEST_F(WorldButtonTest, PopulationPricedChangeTellsOnceWhenAffordableLateEnough) {
  ExpectAffordableEventOnceAfterTwentyFiveSeconds(
      MakeUnlockButton<ChangeActiveCurrencyButton>("change", C::Population, C::Population, 300.0f), C::Population);
}

TEST_F(WorldButtonTest, CurrencyTurnGroupShowsTheStepFromTheActiveCurrency) {
  const float prices[3] = {100, 200, 300};
  CurrencyTurnButtons& group = CreateCurrencyTurnButtons({nullptr, {}, {}, "Floor", "Turn"}, prices);
  Step();
  // One character per step, 1 for shown and 0 for hidden, so "110" means that steps 0 and 1 are
  // visible and step 2 is not.
  auto shownSteps = [&] {
    std::string shown;
    for (size_t i = 0; i < 3; ++i) shown += group.Step(i)->GetSceneObject().ActiveSelf() ? '1' : '0';
    return shown;
  };
  EXPECT_EQ(shownSteps(), "100");
  Grant(C::Money, 150);
  // The turn to Crypto happens at once and brings up step 1, while step 0 stays visible until its
  // unlock a second later.
  group.Step(0)->BuyButton()->Click();
  EXPECT_EQ(journal.turns, (std::vector<std::string>{"Crypto"}));
  EXPECT_EQ(shownSteps(), "110") << "the step just bought stays for its delayed unlock";
  Advance(1.1);
  EXPECT_EQ(shownSteps(), "010");
  EXPECT_EQ(group.Step(1)->BuyButton()->PriceText()->GetText(), "<sprite name=\"Bitcoin\">200");
  // The key combines the group's id with "Step" and the index, so the steps of one group are saved
  // separately.
  EXPECT_TRUE(Save().Get<bool>("Floor_TurnStep0_unlocked", false));
}

// ---------------------------------------------------------------- machines

TEST_F(WorldButtonTest, BandUnlockRaisesTheWorkingBandsAfterThePrintMachineStep) {
  engine::SceneObject& lockedLook = engine::SceneObject::Create("LockedBand");
  engine::SceneObject& holder = engine::SceneObject::Create("BandUnlockButton");
  holder.AddComponent<Saver>("Band", "band-2");
  // One band with two buy buttons. Both must show the same price, and a click on either goes
  // through the same purchase.
  UpgradeWorldUIButton& front = BuyButton(&holder.GetTransform(), C::Money);
  UpgradeWorldUIButton& back = BuyButton(&holder.GetTransform(), C::Money);
  // The 3 is how many bands work once this one is unlocked. In the unlock record it appears as the
  // zero-based index 2.
  BandUnlockButton& band = holder.AddComponent<BandUnlockButton>(std::vector<UpgradeWorldUIButton*>{&front, &back}, 3, &lockedLook);
  Step();
  band.SetUnlockData(400);
  EXPECT_EQ(front.PriceText()->GetText(), "$400");
  EXPECT_EQ(back.PriceText()->GetText(), "$400");
  Grant(C::Money, 1000);
  journal.machines.clear();

  // The balance of 1000 covers the price of 400, so only the guided session can refuse this click.
  back.Click();
  EXPECT_FALSE(band.IsUnlocked()) << "the guided session has not reached the print machine step";
  Tutorial().CompletedPressMachineTutorial();
  Tutorial().CompletedPrintMachineTutorial();
  back.Click();
  ASSERT_TRUE(band.IsUnlocked());
  // The count is raised to the number given to the button, here 3.
  EXPECT_EQ(Vantor::GetSystem<BandSystem>()->MoneyRollCount, 3);
  EXPECT_EQ(journal.machines, (std::vector<std::string>{"unlock 2 2 -1", "band"}));
  ASSERT_EQ(journal.adds.size(), 1u);
  EXPECT_EQ(journal.adds[0].senderType, S::Band_Unlock_Spend);
  EXPECT_EQ(Balance(C::Money), 600);
  EXPECT_FALSE(lockedLook.ActiveSelf());
  EXPECT_FALSE(holder.ActiveSelf());

  // A band below the working count, found unlocked in the save, leaves the count alone.
  Save().Set<bool>("Band_band-1_unlocked", true);
  engine::SceneObject& earlier = engine::SceneObject::Create("EarlierBand");
  earlier.AddComponent<Saver>("Band", "band-1");
  UpgradeWorldUIButton& earlierBuy = BuyButton(&earlier.GetTransform(), C::Money);
  BandUnlockButton& first = earlier.AddComponent<BandUnlockButton>(std::vector<UpgradeWorldUIButton*>{&earlierBuy}, 2);
  Step();
  journal.machines.clear();
  // Setting the price also restores the saved unlock. The number 2 is below the current 3 and must
  // not lower it, and only the plain "band" notice is sent, as nothing was bought.
  first.SetUnlockData(50);
  EXPECT_EQ(Vantor::GetSystem<BandSystem>()->MoneyRollCount, 3);
  EXPECT_EQ(journal.machines, (std::vector<std::string>{"band"}));

  // Clearing undoes the state and the visuals together. With only the flag reset, the band would
  // be for sale but look open.
  band.ClearUnlockState();
  EXPECT_FALSE(band.IsUnlocked());
  EXPECT_TRUE(lockedLook.ActiveSelf()) << "the locked look is back for the new currency";
}


TEST_F(WorldButtonTest, PressUnlockFollowsTheGuidedSessionAndReportsThePurchase) {
  RecordingAnalytics analytics;
  // The sink points at a local object, so it is set back to null before the test ends; otherwise
  // later reports would go to an object that is gone.
  Analytics::SetSink(&analytics);
  const MachineData& tables = Vantor::GetSystem<MachineSystem>()->Data();
  // Each floor is constructed directly in its array slot, which keeps the this pointer captured by
  // its builder valid.
  Floor floors[] = {Floor("Press0", 0), Floor("Press1", 1), Floor("Press2", 2)};
  PressMachineUnlockButton* unlock[3];
  for (int i = 0; i < 3; ++i) {
    unlock[i] = &CreatePressMachineUnlockButton({nullptr, {}, {}, "Floor", "Unlock" + std::to_string(i)});
    // The index picks the price table and is also the one that appears in the unlock record and
    // the analytics name.
    unlock[i]->SetUnlockData(tables.PressMachine(C::Money, i), floors[i].press, i);
    EXPECT_FALSE(floors[i].press->GetSceneObject().ActiveSelf()) << "a locked press machine waits hidden";
  }
  Grant(C::Money, 10000);
  journal.machines.clear();

  // The order of the taps matters, as the second one moves the guided session on and so changes
  // why the third is refused. The 10000 granted covers each price of 100.
  struct Tap {
    int index;
    bool unlocks;
  } taps[] = {
      {1, false},  // before the press machine step only the first machine sells
      {0, true},   // which completes the step (the tutorial hears the unlock)
      {2, false},  // while the print machine step runs, none
  };
  for (const Tap& t : taps) {
    unlock[t.index]->BuyButton()->Click();
    EXPECT_EQ(unlock[t.index]->IsUnlocked(), t.unlocks) << "machine " << t.index;
  }
  EXPECT_TRUE(floors[0].press->GetSceneObject().ActiveSelf());
  EXPECT_FLOAT_EQ(floors[0].press->GetTransform().LocalScale().x, 0) << "it pops in from nothing";
  Advance(0.4);
  EXPECT_FLOAT_EQ(floors[0].press->GetTransform().LocalScale().x, 1);
  EXPECT_EQ(journal.adds.back().senderType, S::PressMachine_Unlock_Spend);
  // One unlock at 100 out of 10000. The two refused taps took nothing.
  EXPECT_EQ(Balance(C::Money), 9900);

  Tutorial().CompletedPrintMachineTutorial();
  // Read before the second machine is bought, to show that unlocking the first one grants no
  // ticket.
  EXPECT_EQ(engine::Prefs::GetInt(PressMachineUnlockButton::kFreeSkipTicketKey, 0), 0);
  unlock[1]->BuyButton()->Click();
  EXPECT_TRUE(unlock[1]->IsUnlocked());
  EXPECT_EQ(engine::Prefs::GetInt(PressMachineUnlockButton::kFreeSkipTicketKey, 0), 1)
      << "the second machine frees the first skip ticket";
  // The third machine is bought under another currency, because its analytics name then carries
  // the currency: "machine_unlocked_crypto_2" instead of a bare index.
  Wallet().TurnToCrypto();
  Grant(C::Crypto, 10000);
  unlock[2]->BuyButton()->Click();
  EXPECT_TRUE(unlock[2]->IsUnlocked());
  // Only the three purchases that went through are listed. The refused taps on machines 1 and 2
  // left no record.
  EXPECT_EQ(journal.machines, (std::vector<std::string>{"unlock 0 0 -1", "unlock 0 1 -1", "unlock 0 2 -1"}));
  const std::vector<std::string> reported(analytics.events.begin(), analytics.events.end());
  EXPECT_NE(std::find(reported.begin(), reported.end(), "machine_unlocked_0"), reported.end());
  EXPECT_NE(std::find(reported.begin(), reported.end(), "machine_unlocked_1"), reported.end());
  EXPECT_NE(std::find(reported.begin(), reported.end(), "machine_unlocked_crypto_2"), reported.end());
  Analytics::SetSink(nullptr);

  unlock[0]->ClearUnlockState();
  EXPECT_FALSE(unlock[0]->IsUnlocked());
  EXPECT_TRUE(unlock[0]->GetSceneObject().ActiveSelf()) << "offered again after a turn";
}

TEST_F(WorldButtonTest, SustainableMachinesTakesItsShareOffPrintPricesNeverBelowOne) {
  Floor floor("Press0");
  PrintMachineUnlockButton& lane1 = *floor.printUnlock[1];
  PrintMachineUpgradeButton& upgrade = *floor.printUpgrade[0];
  lane1.SetUnlockData(25, floor.print[1]);
  PrintMachineUnlockButton& cheap = *floor.printUnlock[2];
  // A price of 1 tests the lower bound: 10 per cent of it rounds to 0, and 100 per cent would make
  // it free, yet it stays 1 in each case.
  cheap.SetUnlockData(1, floor.print[2]);
  MenuUpgradeSystem& menu = *Vantor::GetSystem<MenuUpgradeSystem>();
  // 10 per cent of 25 is 2.5, which rounds to the even 2 and leaves 23; rounding halves up would
  // leave 22. At 100 per cent 25 - 25 = 0 is lifted to 1.
  struct Case {
    float percent;
    float unlock25, unlock1, upgradeOf10;
  } cases[] = {
      {0, 25, 1, 10},
      {10, 23, 1, 9},    // 25 - round(2.5) with ties to even; 10 - 1
      {100, 1, 1, 1},    // never free
  };
  for (const Case& c : cases) {
    // Each row after the first grants one more level, so the rows must stay in the order of the
    // table: 0, 10, 100.
    if (c.percent > 0) {
      ASSERT_TRUE(menu.GrantUpgrade(MenuUpgradeType::SustainableMachines));
    }
    ASSERT_FLOAT_EQ(menu.SustainableMachines_DecreaseValue(), c.percent);
    // The buttons follow the upgrade on their own.
    EXPECT_FLOAT_EQ(lane1.BuyButton()->Price(), c.unlock25) << c.percent << "%";
    EXPECT_FLOAT_EQ(cheap.BuyButton()->Price(), c.unlock1) << c.percent << "%";
    EXPECT_FLOAT_EQ(upgrade.BuyButton()->Price(), c.upgradeOf10) << c.percent << "%";
  }
  // Checked while the discount stands at 100 per cent, when a discount wrongly applied here would
  // be plainest.
  EXPECT_FLOAT_EQ(floor.pressUpgrade->BuyButton()->Price(), 10) << "press machine prices take no discount";
  PrintMachineUnlockButton& unset = CreatePrintMachineUnlockButton({nullptr, {}, {}, "Floor", "Unset"}, nullptr);
  EXPECT_EQ(unset.DecreasedPrice(), UnlockButton::kUnsetPrice) << "a price never set stays out of reach";

  // Too little for the authored 25 but enough for the discounted 1, so the purchase also shows
  // that the affordability check uses the reduced price.
  Grant(C::Money, 5);
  lane1.BuyButton()->Click();
  EXPECT_TRUE(lane1.IsUnlocked());
  ASSERT_FALSE(journal.adds.empty());
  EXPECT_EQ(journal.adds.back().senderType, S::PrintMachine_Unlock_Spend);
  EXPECT_EQ(journal.adds.back().addAmount, -1) << "the discounted price is what is spent";
}

TEST_F(WorldButtonTest, PressUpgradeSavedAsMinusOneTakesThePressMachineLevel) {
  Save().Set<int32_t>("Floor_Press0_UpgradeLevel", 2);  // the press machine's own save
  // The button has no saved level of its own, so on hand-out it takes the 2 from the press
  // machine.
  Floor floor("Press0");
  PressMachineUpgradeButton& button = *floor.pressUpgrade;
  EXPECT_EQ(button.CurrentUpgradeLevel(), 2);
  // -7 is no level the code stores, so getting it back would mean that the key was never written.
  EXPECT_EQ(Save().Get<int32_t>("Floor_Press0Upgrade_UpgradeLevel", -7), 2) << "copied into the button's save";
  // At level 2 the next price is entry 3 of {100, 10, 20, 30}, which is 30. The level text names
  // the level being bought, 3, and not the one held.
  EXPECT_FLOAT_EQ(button.BuyButton()->Price(), 30);
  EXPECT_EQ(button.BuyButton()->Level(), 3);

  // A currency turn: the machine starts over at 0 and the button forgets its level.
  floor.press->ClearAllUpgradeSavesAndIndexes();
  // -1 means "ask the press machine" and differs from a real level 0. Without it the button could
  // not tell a fresh start from a stored level.
  EXPECT_EQ(Save().Get<int32_t>("Floor_Press0Upgrade_UpgradeLevel", -7), -1);
  // The tables are handed out again, as after a real turn. The button then takes level 0 from the
  // machine and offers entry 1, priced at 10.
  floor.HandOut();
  EXPECT_EQ(button.CurrentUpgradeLevel(), 0);
  EXPECT_EQ(floor.press->currentUpgradeLevel(), 0);
  EXPECT_FLOAT_EQ(button.BuyButton()->Price(), 10);
}

TEST_F(WorldButtonTest, ASavedMachineLevelOutsideItsTableIsClampedAndItsKeyLogged) {
  struct Case {
    int32_t saved, loaded;
  };
  // The test tables hold levels 0..3.
  const Case cases[] = {{-5, 0}, {INT32_MIN, 0}, {9, 3}, {INT32_MAX, 3}, {2, 2}};
  // Each case gets its own id and so its own keys; a level mended in one case cannot leak into the
  // next.
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "Bad" + std::to_string(n++);
    SCOPED_TRACE(id + " saved " + std::to_string(c.saved));
    const std::string pressKey = "Floor_" + id + "Upgrade_UpgradeLevel";
    // The print button stores its level under a different suffix from the press button, so the two
    // keys have to be spelled out separately.
    const std::string printKey = "Floor_" + id + "Print0Upgrade_UpgradeIndexSaveKey";
    Save().Set<int32_t>(pressKey, c.saved);
    Save().Set<int32_t>(printKey, c.saved);
    // Created before the floor, because the clamping and its log line happen while the floor is
    // being set up.
    engine::test::LogRecorder log;
    Floor floor(id);
    EXPECT_EQ(floor.pressUpgrade->CurrentUpgradeLevel(), c.loaded);
    EXPECT_EQ(floor.press->currentUpgradeLevel(), c.loaded);
    EXPECT_EQ(floor.printUpgrade[0]->CurrentUpgradeLevel(), c.loaded);
    EXPECT_EQ(floor.print[0]->Level(), c.loaded);
    EXPECT_EQ(Save().Get<int32_t>(pressKey, -7), c.loaded) << "mended where it is stored";
    EXPECT_EQ(Save().Get<int32_t>(printKey, -7), c.loaded);
    // Compares both ways: a level out of range must name its key in the log, and the good level 2
    // must log nothing.
    EXPECT_EQ(log.Contains("'" + pressKey + "'"), c.saved != c.loaded);
    EXPECT_EQ(log.Contains("'" + printKey + "'"), c.saved != c.loaded);
    // Level 3 is the last in the table, so there is no next price to check; its button is put away
    // instead, as the last check confirms.
    if (c.loaded < 3) {
      EXPECT_FLOAT_EQ(floor.pressUpgrade->BuyButton()->Price(), 10.0f * (c.loaded + 1)) << "the next step's price";
    }
    EXPECT_EQ(floor.pressUpgrade->GetSceneObject().ActiveSelf(), c.loaded < 3);
  }
}

TEST_F(WorldButtonTest, LastLevelPutsTheUpgradeButtonAwayAndPinsTheMachine) {
  Floor floor("Press0");
  CompleteMoneyTutorial();
  Grant(C::Money, 1000);
  // Lets one loop treat the press and print buttons alike, though they share no interface for the
  // machine's level; a small function reads it for each.
  struct Case {
    const char* name;
    engine::Component* button;
    UpgradeWorldUIButton* buy;
    std::function<int32_t()> machineLevel;
    S sender;
    const char* lastUpgrade;
  } cases[] = {
      {"press", floor.pressUpgrade, floor.pressUpgrade->BuyButton(), [&] { return floor.press->currentUpgradeLevel(); },
       S::PressMachine_Upgrade_Spend, "upgrade 0 0 -1 3"},
      {"print", floor.printUpgrade[1], floor.printUpgrade[1]->BuyButton(), [&] { return floor.print[1]->Level(); },
       S::PrintMachine_Upgrade_Spend, "upgrade 1 0 1 3"},
  };
  // The cases share one balance of 1000, which the total after the loop relies on.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    journal.adds.clear();
    journal.machines.clear();
    for (int level = 1; level <= 3; ++level) {
      ASSERT_TRUE(c.button->GetSceneObject().ActiveSelf()) << "level " << level;
      c.buy->Click();
      EXPECT_EQ(c.machineLevel(), level);
    }
    ASSERT_EQ(journal.adds.size(), 3u);
    for (const AddCurrencyEvent& e : journal.adds) EXPECT_EQ(e.senderType, c.sender);
    // The third purchase pays the last entry of its list, 30 for the press machine and 40 for the
    // print machine.
    EXPECT_EQ(journal.adds[2].addAmount, c.sender == S::PressMachine_Upgrade_Spend ? -30 : -40);
    EXPECT_NE(std::find(journal.machines.begin(), journal.machines.end(), c.lastUpgrade), journal.machines.end());
    EXPECT_FALSE(c.button->GetSceneObject().ActiveSelf()) << "nothing left to buy";
    // The action is emptied as well as the button hidden, so a click sent straight to it can no
    // longer reach the purchase.
    EXPECT_FALSE(c.buy->clickAction) << "a stray tap buys nothing";
  }
  // 10 + 20 + 30 = 60 for the press machine and 10 + 20 + 40 = 70 for the print machine, leaving
  // 870.
  EXPECT_EQ(Balance(C::Money), 1000 - 60 - 70);

  // A save past the table reads as the last level.
  Save().Set<int32_t>("Floor_Press0Print2Upgrade_UpgradeIndexSaveKey", 9);
  // Reads the level from the save again on a floor that is already running. The stored 9 comes
  // back as 3, and the button goes away as after a bought last level.
  floor.printUpgrade[2]->LoadUpgradeData(false);
  EXPECT_EQ(floor.print[2]->Level(), 3);
  EXPECT_FALSE(floor.printUpgrade[2]->GetSceneObject().ActiveSelf());
}

TEST_F(WorldButtonTest, UpgradeTapsWaitForTheirStepOfTheGuidedSession) {
  Floor floor("Press0");
  Grant(C::Money, 1000);
  UpgradeWorldUIButton& press = *floor.pressUpgrade->BuyButton();
  UpgradeWorldUIButton& print = *floor.printUpgrade[0]->BuyButton();
  // The rows add up: each completes one more step and clicks both buttons once. A level that stays
  // the same means the tap was ignored, since the balance covers each price.
  struct Case {
    void (brimlow::TutorialSystem::*complete)();
    int pressLevel, printLevel;
  } cases[] = {
      {nullptr, 0, 1},                                                  // the print step may come first
      {&brimlow::TutorialSystem::CompletedPrintMachineTutorial, 0, 1},  // then it waits for the band
      {&brimlow::TutorialSystem::CompletedBandTutorial, 0, 1},          // the press step still open
      {&brimlow::TutorialSystem::CompletedPressMachineTutorial, 1, 2},  // all done
  };
  for (const Case& c : cases) {
    if (c.complete) (Tutorial().*c.complete)();
    journal.machines.clear();
    press.Click();
    print.Click();
    EXPECT_EQ(floor.pressUpgrade->CurrentUpgradeLevel(), c.pressLevel);
    EXPECT_EQ(floor.printUpgrade[0]->CurrentUpgradeLevel(), c.printLevel);
    // A print tap is reported in the first row and again once the whole session is done. In the
    // two rows between it is neither reported nor bought.
    const bool printCounted = !c.complete || Tutorial().GetCompletedMoneyTutorial();
    EXPECT_EQ(std::count(journal.machines.begin(), journal.machines.end(), "print tapped"), printCounted ? 1 : 0);
  }
  Grant(C::Money, 0);
  journal.machines.clear();
  print.Click();
  EXPECT_EQ(journal.machines, (std::vector<std::string>{"print tapped"})) << "reported even when it cannot be bought";
}

TEST_F(WorldButtonTest, PrintUnlockWaitsForThePreviousLane) {
  Floor floor("Press0");
  PrintMachineUnlockButton& lane1 = *floor.printUnlock[1];
  PrintMachineUnlockButton& lane2 = *floor.printUnlock[2];
  // Switched off by hand first, so that whatever is visible afterwards was turned on by
  // SetAvailability.
  for (PrintMachineUnlockButton* b : {&lane1, &lane2}) b->GetSceneObject().SetActive(false);
  lane1.SetAvailability(true, floor.print[1]);
  lane2.SetAvailability(true, floor.print[2]);
  EXPECT_TRUE(lane1.GetSceneObject().ActiveSelf());
  EXPECT_TRUE(floor.print[1]->GetSceneObject().ActiveSelf());
  // Two separate states: the object is active so that it can be seen, while the component is
  // disabled so that it does not work yet.
  EXPECT_FALSE(floor.print[1]->IsEnabled()) << "offered: drawn transparent, not printing";
  EXPECT_FALSE(lane2.GetSceneObject().ActiveSelf()) << "the previous lane is still locked";
  lane2.SetAvailability(false, floor.print[2]);
  EXPECT_FALSE(lane2.GetSceneObject().ActiveSelf());

  Grant(C::Money, 100);
  journal.machines.clear();
  lane1.BuyButton()->Click();
  ASSERT_TRUE(lane1.IsUnlocked());
  EXPECT_TRUE(floor.print[1]->IsActive()) << "open and printing";
  // The order counts: the plain notice goes out first, then the record with type 1, press machine
  // 0 and lane 1.
  EXPECT_EQ(journal.machines, (std::vector<std::string>{"print unlocked", "unlock 1 0 1"}));
  EXPECT_EQ(Balance(C::Money), 75);
  // The same call that was refused above now succeeds, because lane 1 has been unlocked in the
  // meantime.
  lane2.SetAvailability(true, floor.print[2]);
  EXPECT_TRUE(lane2.GetSceneObject().ActiveSelf());
  lane1.SetAvailability(true, floor.print[1]);
  EXPECT_FALSE(lane1.GetSceneObject().ActiveSelf()) << "an unlocked lane is not offered again";
}

TEST_F(WorldButtonTest, RewardedButtonsStandInForPurchasesWithinReachAtMostTwoAtATime) {
  Floor floor("Press0");
  CompleteMoneyTutorial();
  OfflineEarningSystem& offline = *Vantor::GetSystem<OfflineEarningSystem>();
  floor.printUnlock[1]->SetAvailability(true, floor.print[1]);
  // Three purchases out of pocket but within reach: press level 10, print level 10, lane unlock 25.
  struct Offer {
    UpgradeWorldUIButton* buy;
    RewardedWorldUIButton* rewarded;
  } offers[] = {{floor.pressUpgrade->BuyButton(), floor.pressUpgrade->RewardedButton()},
                {floor.printUpgrade[0]->BuyButton(), floor.printUpgrade[0]->RewardedButton()},
                {floor.printUnlock[1]->BuyButton(), floor.printUnlock[1]->RewardedButton()}};
  auto shown = [&] {
    int n = 0;
    for (const Offer& o : offers) {
      EXPECT_NE(o.buy->GetSceneObject().ActiveSelf(), o.rewarded->IsShown()) << "one of the pair at a time";
      n += o.rewarded->IsShown();
    }
    return n;
  };
  Step();
  // 0.1 per second over the 60 s limit is 6, below the cheapest price of 10, so no offer may
  // appear however long the balance is 0.
  offline.SetCurrecyMoneySecondsValue(0.1f);  // 60 s of income reach 6
  Grant(C::Money, 0);
  Advance(6);
  EXPECT_EQ(shown(), 0) << "out of reach";

  offline.SetCurrecyMoneySecondsValue(1);  // 60 s of income reach 60
  Grant(C::Money, 5);
  Advance(2);
  // Two seconds of waiting had already built up. The 100 covers each of the three prices, which
  // must reset the wait and not merely pause it.
  Grant(C::Money, 100);  // affordable: the offers stop
  Advance(4);
  EXPECT_EQ(shown(), 0);

  Grant(C::Money, 0);
  // Counted from the last drop to 0. If the earlier 2 s had been kept, 6.5 s would have passed by
  // now and the offers would be showing.
  Advance(4.5);
  EXPECT_EQ(shown(), 0) << "not before the trigger duration";
  Advance(1);
  // All three purchases qualify at the same moment, so only the limit on offers can keep the third
  // one away.
  EXPECT_EQ(shown(), 2) << "a third production-line rewarded button stays hidden";

  journal.adverts.clear();
  for (const Offer& o : offers)
    if (o.rewarded->IsShown()) o.rewarded->Click();
  ASSERT_EQ(journal.adverts.size(), 2u);
  for (const std::string& sender : journal.adverts)
    EXPECT_TRUE(sender == "button_press_machine" || sender == "button_print_machine" ||
                sender == "button_print_machine_unlocked")
        << sender;
  // An owner put away in the middle of an offer comes back with its buy button.
  for (const Offer& o : offers)
    if (o.rewarded->IsShown()) {
      // The owner is the object above the buy button. Turning it off and on must not leave it with
      // the offer still showing or with neither button.
      engine::SceneObject& owner = o.buy->GetTransform().Parent()->GetSceneObject();
      owner.SetActive(false);
      owner.SetActive(true);
      EXPECT_TRUE(o.buy->GetSceneObject().ActiveSelf());
      EXPECT_FALSE(o.rewarded->IsShown());
      break;
    }
  const int pressBefore = floor.pressUpgrade->CurrentUpgradeLevel();
  const int printBefore = floor.printUpgrade[0]->CurrentUpgradeLevel();
  const bool laneBefore = floor.printUnlock[1]->IsUnlocked();
  // Both requests are completed, including the one whose offer was just withdrawn: an advert
  // already asked for still has to pay out.
  for (auto& complete : journal.completions) complete();  // the adverts were watched
  // Adds level gains and the lane unlock, because which two of the three offers were shown is left
  // open. A lane that changed from locked to unlocked counts as 1.
  const int granted = (floor.pressUpgrade->CurrentUpgradeLevel() - pressBefore) +
                      (floor.printUpgrade[0]->CurrentUpgradeLevel() - printBefore) +
                      (floor.printUnlock[1]->IsUnlocked() != laneBefore);
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(Balance(C::Money), 0) << "a rewarded grant costs nothing";
  // Events with sender None are tolerated. One with a spending sender would mean that a grant went
  // through the paid path.
  EXPECT_TRUE(std::none_of(journal.adds.begin(), journal.adds.end(),
                           [](const AddCurrencyEvent& e) { return e.senderType != S::None; }));

  Advance(16);
  for (const Offer& o : offers) EXPECT_FALSE(o.rewarded->IsShown()) << "back to the buy buttons";
}

TEST_F(WorldButtonTest, NoRewardedButtonStandsInWhileNoAdvertCanBeServed) {
  Floor floor("Press0");
  CompleteMoneyTutorial();
  floor.printUnlock[1]->SetAvailability(true, floor.print[1]);
  const RewardedWorldUIButton* rewarded[] = {floor.pressUpgrade->RewardedButton(), floor.printUpgrade[0]->RewardedButton(),
                                             floor.printUnlock[1]->RewardedButton()};
  // Counts only. Unlike the counter in the test above, it does not check the matching buy buttons.
  auto shown = [&] { return std::count_if(std::begin(rewarded), std::end(rewarded), [](auto* r) { return r->IsShown(); }); };
  // Takes away the source that SetUp installed, leaving none at all, which is a different case
  // from a source that has nothing ready.
  adverts.Uninstall();  // as the game stands until an ad service exists
  Vantor::GetSystem<OfflineEarningSystem>()->SetCurrecyMoneySecondsValue(1);
  Step();
  Grant(C::Money, 0);  // every purchase out of pocket, within a minute's reach
  // Far longer than the 5 to 6 s after which offers appear when a source is present, so a mere
  // delay cannot explain the empty result.
  Advance(30);
  EXPECT_EQ(shown(), 0) << "no advert source";
  // Set before installing, so that the offers, which have waited long enough by now, never see a
  // ready source too early.
  adverts.ready = false;
  adverts.Install();
  Advance(5);
  EXPECT_EQ(shown(), 0) << "a source with no advert ready";
  adverts.ready = true;
  // Half a second is much shorter than the usual wait, so the offers must have kept their waiting
  // time and need not start over.
  Advance(0.5);
  EXPECT_EQ(shown(), 2) << "the waiting offers show once an advert is ready";
}

}  // namespace
}  // namespace presswork

namespace presswork {
namespace {

TEST_F(WorldButtonTest, ARewardedButtonOnScreenLeavesAsSoonAsNoAdvertCanBeServed) {
  Floor floor("Press0");
  CompleteMoneyTutorial();
  floor.printUnlock[1]->SetAvailability(true, floor.print[1]);
  const RewardedWorldUIButton* rewarded[] = {floor.pressUpgrade->RewardedButton(), floor.printUpgrade[0]->RewardedButton(),
                                             floor.printUnlock[1]->RewardedButton()};
  auto shown = [&] { return std::count_if(std::begin(rewarded), std::end(rewarded), [](auto* r) { return r->IsShown(); }); };
  Vantor::GetSystem<OfflineEarningSystem>()->SetCurrecyMoneySecondsValue(1);
  Step();
  Grant(C::Money, 0);  // every purchase out of pocket, within a minute's reach
  Advance(6);
  // Stops here if the offers never appeared, since the check for zero further down would then pass
  // without proving anything.
  ASSERT_EQ(shown(), 2);
  adverts.ready = false;  // the loaded advert went (shown elsewhere, or expired)
  // Ten frames, too short for an offer to end by itself in the usual course, so the disappearance
  // is due to the advert source.
  Advance(0.5);
  EXPECT_EQ(shown(), 0) << "a tap now could not be paid";
  EXPECT_TRUE(floor.pressUpgrade->BuyButton()->GetSceneObject().ActiveSelf()) << "the buy button is back";
}

}  // namespace
}  // namespace presswork
