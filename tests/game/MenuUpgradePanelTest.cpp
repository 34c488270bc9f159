/*
 * Plays the upgrade menu inside a whole running game and checks what a player would meet: entry
 * texts and buttons, payments, advert offers, tabs, badges and layout. A test that needs its own
 * upgrade tables sets them first, because the scenes are built from those tables when the game
 * starts. It then opens the menu through the HUD button, taps buttons by object path, lets frames
 * or seconds pass, and reads back the entries, the wallet and the stored levels. A relaunch uses
 * the same save folder, so what the menu saved can be checked in a second run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConsentedGame.h"
#include "AdvertSourceStub.h"
#include "FactoryFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/display/SkipTicketConsumedFeedback.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/framework/events/EventManager.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/production/BandSystem.h"
#include "src/progression/MenuUpgradeSystem.h"
#include "src/progression/menu/MenuUpgradeBuyButton.h"
#include "src/progression/menu/MenuUpgradeButton.h"
#include "src/progression/menu/MenuUpgradeMenuTemplates.h"
#include "src/progression/menu/MenuUpgradePanel.h"
#include "src/progression/menu/MenuUpgradePopUp.h"
#include "src/progression/menu/MenuUpgradeProgressBar.h"
#include "src/progression/menu/TabUpgradePanel.h"
#include "src/progression/menu/UpgradeLayoutTabControl.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

constexpr const char* kContents = "MenuUpgradePopUp/Contents/";

// A table of `levels` levels: values 10, 20, ...; the price of level L is 100 L.
MenuUpgradeButtonData Ladder(int levels) {
  MenuUpgradeButtonData t;
  for (int l = 0; l < levels; ++l) {
    t.EarnUpgradeValues.push_back(10.0f * static_cast<float>(l + 1));
    // A price is what it costs to reach its own level, so level 0 costs 0. Ladder(10) runs from
    // value 10 at price 0 to value 100 at price 900.
    t.BuyButtonUpgradePriceValues.push_back(100.0f * static_cast<float>(l));
  }
  return t;
}
// Two levels whose only purchase costs `price`.
MenuUpgradeButtonData OneStep(float price) { return {{1, 2}, {0, price}}; }

// Keeps copies of the events it receives, so a test can still read them, or run an advert's
// completion callback, after the handler is unregistered.
struct Requests {
  std::vector<ShowRewardedVideoEvent> sent;
  std::vector<AddCurrencyEvent> payments;
  void OnRewarded(ShowRewardedVideoEvent& e) { sent.push_back(e); }
  void OnPayment(AddCurrencyEvent& e) { payments.push_back(e); }
};

// The whole game with the upgrade menu's pop-up registered with the pop-up system and the HUD
// button on the main canvas, as the start-up scene and the HUD hold them.
class MenuUpgradePanelTest : public test::FactoryTest {
 protected:
  // Columns stand for the active currencies, and column 0 is Money. The change reaches the game at
  // the next StartGame, which builds the scenes from `data`.
  void SetTable(MenuUpgradeType type, MenuUpgradeButtonData table, int column = 0) {
    data.menuUpgrades.tables[static_cast<size_t>(MenuUpgradeSlot(type))][static_cast<size_t>(column)] = std::move(table);
  }
  // Every money-tab table of the Money column set to one step of the given price.
  void MoneyPrices(float offline, float quality, float sustainable, float arm, float oil) {
    SetTable(MenuUpgradeType::OfflineEarning, OneStep(offline));
    SetTable(MenuUpgradeType::QualityPaper, OneStep(quality));
    SetTable(MenuUpgradeType::SustainableMachines, OneStep(sustainable));
    SetTable(MenuUpgradeType::ArmTweak, OneStep(arm));
    SetTable(MenuUpgradeType::BetterMachineOil, OneStep(oil));
  }

  // Builds a game from the current tables and runs it until the systems exist. The advert stub and
  // the HUD button come last, because the button is placed under the safe area that the running
  // pop-up system provides.
  void StartGame() {
    auto build = test::ConsentedGameBuildList(data);
    // The pop-up system of the start-up scene takes the menu's templates, as it will in the game.
    auto startup = build[1].build;
    // The original build step is captured by value, since this lambda runs while the scene loads
    // and must not depend on the local variable.
    build[1].build = [startup](engine::Scene& scene) {
      startup(scene);
      engine::SceneObject* systems = engine::FindSceneObject("Systems");
      ASSERT_NE(systems, nullptr);
      // The old pop-up system is removed at once, so that its replacement is the only one on the
      // object when it is added.
      engine::DestroyImmediate(*systems->GetComponent<PopUpSystem>());
      systems->AddComponent<PopUpSystem>(MenuUpgradePopUpTemplates());
    };
    engine_ = std::make_unique<engine::Engine>();
    engine_->GetPlatform().SetPersistentDataPath(folder);
    engine_->Scenes().SetBuildList(build);
    engine_->Scenes().LoadScene(0);
    Run(0.5);
    adverts.Install();
    hud = &AddMenuUpgradeHudButton(PopUps().SafeAreaRectTransform()->GetSceneObject());
    Frames(2);
  }
  // A second launch on the same folder: what the first one saved is loaded again, while `hud` is
  // set anew for the new scene.
  void Relaunch() {
    Close();
    StartGame();
  }

  PopUpSystem& PopUps() { return *Vantor::GetSystem<PopUpSystem>(); }
  MenuUpgradeSystem& Upgrades() { return *Vantor::GetSystem<MenuUpgradeSystem>(); }
  // The HUD button opens nothing until these three steps are done. Open calls this each time, so a
  // test that wants the locked state must use `hud` before its first Open.
  void CompleteMoneyTutorial() {
    auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
    tutorial->CompletedPressMachineTutorial();
    tutorial->CompletedPrintMachineTutorial();
    tutorial->CompletedBandTutorial();
  }
  // The HUD button's tap; the pop-up runs its start step on the next frame.
  MenuUpgradePopUp* Open() {
    CompleteMoneyTutorial();
    hud->GetSceneObject().GetComponent<engine::Button>()->onClick.Invoke();
    Frames(2);
    // Null when the menu did not open, which is why the callers assert on the result before they
    // touch any entry.
    return PopUps().Get<MenuUpgradePopUp>();
  }
  // Closes by the background tap as a player would, then gives the closing a second to finish.
  // Without an open menu only the second passes.
  void CloseMenu() {
    if (MenuUpgradePopUp* p = PopUps().Get<MenuUpgradePopUp>()) p->OnBackgroundTap();
    Run(1.0);
  }
  // Invokes the click directly, without asking whether the button is visible or under a finger.
  // Tests use this to prove that a hidden button buys nothing; whether buttons can be reached on
  // screen is checked separately by their rectangles.
  void Tap(const std::string& path) { Part<engine::Button>(kContents + path).onClick.Invoke(); }
  // An object counts as shown only when its parents are active too, so an entry in a hidden list
  // is not shown. A path that leads nowhere also reads as not shown.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = Object(kContents + path);
    return o && o->ActiveInHierarchy();
  }
  // Entry objects carry the name of their upgrade type, so the list and the type are enough to
  // find one.
  MenuUpgradeButton& Entry(const std::string& list, MenuUpgradeType type) {
    return Part<MenuUpgradeButton>(kContents + list + "/" + std::string(MenuUpgradeTypeName(type)));
  }
  std::string Text(const std::string& path) { return Part<engine::Text>(path).GetText(); }
  // A fixed earning rate: the floor's estimate stops writing it.
  void FixRate(float money, float gold) {
    engine::FindObjectOfType<CurrencyPerSecondPanel>()->SetEnabled(false);
    auto* offline = Vantor::GetSystem<OfflineEarningSystem>();
    // The rate decides which prices count as within reach: balance plus 90 seconds of earning, so
    // 1,000 at 10 per second reaches 1,900.
    offline->SetCurrecyMoneySecondsValue(money);
    offline->SetCurrecyGoldSecondsValue(gold);
  }

  // Counts the entries whose advert button is visible. This can be lower than the size of
  // Offers(), because a chosen entry shows its button only after a delay and while an advert is
  // ready.
  size_t ShownOffers(const TabUpgradePanel& list) {
    size_t shown = 0;
    for (MenuUpgradeButton* e : list.Entries()) shown += e->IsRewardedButtonShown();
    return shown;
  }

  // Belongs to the scene and is replaced by each StartGame, so it must not be used between Close
  // and the next start.
  MenuUpgradePanel* hud = nullptr;
  // Its `ready` flag decides whether an advert can be served, and a test may flip it while the
  // menu is open.
  test::AdvertSourceStub adverts;
};

// At level 3 of ten the value is 40 and the next one 50, so the bar shows "+10 " and the button
// the price of level 4, 400. Six taps then cost 400 + 500 + ... + 900 = 3,900 and end at level 9,
// the last.
TEST_F(MenuUpgradePanelTest, AnEntryShowsItsLevelOnTheBarAndAtTheLastLevelTheMaximumWithPriceZero) {
  SetTable(MenuUpgradeType::QualityPaper, Ladder(10));
  StartGame();
  Wallet().SetBalance(CurrencyType::Money, 1e6);
  for (int i = 0; i < 3; ++i) Upgrades().IncreaseMenuUpgradeIndex(MenuUpgradeType::QualityPaper);
  ASSERT_NE(Open(), nullptr);
  const std::string entry = std::string(kContents) + "MoneyUpgrade/QualityPaper/";
  auto& bar = Part<MenuUpgradeProgressBar>(entry + "ProgressBar");
  auto& buy = Part<MenuUpgradeBuyButton>(entry + "BuyButton");
  // The fill is level over number of levels, 3 / 10. The last level would give only 0.9 that way,
  // yet the maximum shows a full bar, as checked further down.
  EXPECT_FLOAT_EQ(bar.Fill(), 0.3f);
  EXPECT_EQ(Text(entry + "ProgressBar/EarnValue"), "40");  // the authored "{0}" with the value
  EXPECT_EQ(Text(entry + "ProgressBar/TargetValue"), "+10 ");
  EXPECT_EQ(Text(entry + "ProgressBar/Title"), "QUALITY PAPER");
  EXPECT_EQ(Text(entry + "BuyButton/ActiveBuyButton/Value"), "400");
  EXPECT_EQ(buy.Status(), MenuUpgradeBuyButtonStatusType::ActiveBuyButton);

  // Bought up to the last level through the button.
  for (int i = 0; i < 6; ++i) Tap("MoneyUpgrade/QualityPaper/BuyButton/ActiveBuyButton");
  Frames(1);
  MenuUpgradeButton& quality = Entry("MoneyUpgrade", MenuUpgradeType::QualityPaper);
  EXPECT_EQ(Upgrades().StoredLevel(MenuUpgradeType::QualityPaper), 9);
  EXPECT_TRUE(quality.IsMaximum());
  EXPECT_EQ(quality.GetBuyButtonValue(), 0);
  EXPECT_FALSE(quality.AvailableBuyButton());
  EXPECT_FLOAT_EQ(bar.Fill(), 1.0f);
  EXPECT_EQ(Text(entry + "ProgressBar/EarnValue"), "100");
  EXPECT_EQ(Text(entry + "ProgressBar/TargetValue"), "+100 ");  // the value itself at the maximum
  EXPECT_EQ(Text(entry + "BuyButton/ActiveBuyButton/Value"), "0");
  EXPECT_EQ(buy.Status(), MenuUpgradeBuyButtonStatusType::MaximumBuyButton);
  EXPECT_TRUE(Shown("MoneyUpgrade/QualityPaper/BuyButton/MaximumBuyButton"));
  EXPECT_FALSE(Shown("MoneyUpgrade/QualityPaper/BuyButton/ActiveBuyButton"));

  // A purchase at the maximum takes nothing and raises nothing.
  const double before = Balance(CurrencyType::Money);
  // Called on the entry itself, because the active button is hidden by now; the entry has to
  // refuse on its own.
  quality.ClickBuyButton();
  EXPECT_EQ(Balance(CurrencyType::Money), before);
  EXPECT_EQ(Upgrades().StoredLevel(MenuUpgradeType::QualityPaper), 9);
}

// Each case covers one list: the money tab, the warehouse's gold list and the town's gold list. A
// purchase must charge the right currency once, with the right reason, and raise the level from 0
// to 1.
TEST_F(MenuUpgradePanelTest, TheBuyButtonSpendsTheEntrysCurrencyWithItsReasonAndPerformsTheAction) {
  SetTable(MenuUpgradeType::QualityPaper, OneStep(300));
  SetTable(MenuUpgradeType::SmartBoxes, OneStep(20));
  SetTable(MenuUpgradeType::LivingTownCheaperMaterials, OneStep(30));
  SetTable(MenuUpgradeType::LivingTownWorkerSpeed, OneStep(40));
  StartGame();
  struct Case {
    const char* list;
    const char* tab;
    MenuUpgradeType type;
    int32_t meta;
    CurrencyType paidIn;
    CurrencySenderType reason;
  };
  const Case cases[] = {
      {"MoneyUpgrade", "MoneyTabButton", MenuUpgradeType::QualityPaper, 0, CurrencyType::Money,
       CurrencySenderType::MenuUpgrade_QualityPaper_Spend},
      {"GoldUpgrade", "GoldTabButton", MenuUpgradeType::SmartBoxes, 0, CurrencyType::Gold,
       CurrencySenderType::MenuUpgrade_SmartBoxes_Spend},
      {"LivingTownMetaGoldUpgrade", "GoldTabButton", MenuUpgradeType::LivingTownCheaperMaterials, 1,
       CurrencyType::Gold, CurrencySenderType::MenuUpgrade_JackedWorker_Spend},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MenuUpgradeTypeName(c.type));
    // Set before the menu opens and the tab is tapped, because the meta index decides which of the
    // two gold lists the tab shows.
    Vantor::Instance()->SetMetaIndex(c.meta);
    ASSERT_NE(Open(), nullptr);
    Tap(std::string("Tabs/") + c.tab);
    Frames(1);
    const std::string button = std::string(c.list) + "/" + std::string(MenuUpgradeTypeName(c.type)) + "/BuyButton/";
    // Read before the purchase: the single step brings the entry to its maximum, where the price
    // reads 0 and could no longer be compared with what was paid.
    const float price = Entry(c.list, c.type).GetBuyButtonValue();

    // Short of the price: greyed out, and the hidden active button buys nothing.
    Wallet().SetBalance(c.paidIn, price - 1);
    Frames(1);
    EXPECT_TRUE(Shown(button + "DeactiveBuyButton"));
    EXPECT_FALSE(Shown(button + "ActiveBuyButton"));
    Tap(button + "ActiveBuyButton");
    EXPECT_EQ(Upgrades().StoredLevel(c.type), 0);

    Wallet().SetBalance(c.paidIn, 1000);
    Frames(1);
    ASSERT_TRUE(Shown(button + "ActiveBuyButton"));
    Requests seen;
    EventManager::RegisterHandler(&seen, &Requests::OnPayment);
    Tap(button + "ActiveBuyButton");
    // `seen` lives for one pass of the loop and is registered by address, so it is taken out
    // before the first ASSERT that could leave the test early.
    EventManager::UnregisterHandler(&seen, &Requests::OnPayment);
    EXPECT_EQ(Balance(c.paidIn), 1000 - price);
    EXPECT_EQ(Upgrades().StoredLevel(c.type), 1);
    ASSERT_EQ(seen.payments.size(), 1u);
    EXPECT_EQ(seen.payments[0].currencyType, c.paidIn);
    EXPECT_EQ(seen.payments[0].senderType, c.reason);
    EXPECT_EQ(seen.payments[0].addAmount, -price);
    CloseMenu();
  }
  // Quality paper's action: each new sheet is worth the new level's value.
  EXPECT_EQ(Vantor::GetSystem<BandSystem>()->MoneySpawnValue, 2);
}

// Candidates are entries priced above 1,900. The first case leaves 2,500 and 3,000, so one offer;
// the second adds 3,500, so two; in the third the dearest costs exactly 1,900, which still counts
// as within reach, so none.
TEST_F(MenuUpgradePanelTest, OffersGoOnlyToEntriesOutOfReachForNinetySecondsOneForTwoCandidatesTwoForThree) {
  struct Case {
    float prices[5];  // offline, quality, sustainable, arm, oil
    size_t offers;
  };
  // Balance 1,000 and 10 per second: 1,900 is within reach.
  const Case cases[] = {
      {{100, 1500, 2500, 3000, 1900}, 1},
      {{100, 1500, 2500, 3000, 3500}, 2},
      {{100, 1500, 1900, 1000, 1200}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offers);
    MoneyPrices(c.prices[0], c.prices[1], c.prices[2], c.prices[3], c.prices[4]);
    StartGame();
    FixRate(10, 0);
    Wallet().SetBalance(CurrencyType::Money, 1000);
    ASSERT_NE(Open(), nullptr);
    auto& list = Part<TabUpgradePanel>(std::string(kContents) + "MoneyUpgrade");
    ASSERT_EQ(list.Entries().size(), 5u);
    // Chosen afresh on every opening; never an entry within reach.
    for (int opening = 0; opening < 8; ++opening) {
      EXPECT_EQ(list.Offers().size(), c.offers);
      for (const auto& offered : list.Offers()) EXPECT_GT(offered->GetBuyButtonValue(), 1900);
      // Waiting once per game is enough for the timing. No advert button may show after 1.9
      // seconds, and 0.7 seconds later all chosen ones must.
      if (opening == 0) {
        // The advert button shows after the remote delay plus less than half a second.
        Run(1.9);
        for (MenuUpgradeButton* e : list.Entries()) EXPECT_FALSE(e->IsRewardedButtonShown());
        Run(0.7);
        size_t shown = 0;
        for (MenuUpgradeButton* e : list.Entries()) shown += e->IsRewardedButtonShown();
        EXPECT_EQ(shown, c.offers);
      }
      // Switching the list off and on counts as a new opening and makes it choose its offers
      // again, without the time a full close would take.
      list.GetSceneObject().SetActive(false);
      list.GetSceneObject().SetActive(true);
    }
    Close();
  }
}

// With 1,900 within reach, the prices 2,500, 3,000 and 3,500 are candidates, and three candidates
// give two offers. The number of visible buttons then follows the stub's `ready` flag.
TEST_F(MenuUpgradePanelTest, AdvertOffersShowOnlyWhileAnAdvertCanBeServed) {
  MoneyPrices(100, 1500, 2500, 3000, 3500);  // two entries out of reach
  adverts.ready = false;
  StartGame();
  FixRate(10, 0);
  Wallet().SetBalance(CurrencyType::Money, 1000);
  ASSERT_NE(Open(), nullptr);
  auto& list = Part<TabUpgradePanel>(std::string(kContents) + "MoneyUpgrade");
  // Longer than the delay before an advert button shows, so the missing buttons can only come from
  // the missing advert.
  Run(5);
  EXPECT_EQ(ShownOffers(list), 0u) << "no advert to serve";
  adverts.ready = true;
  Run(3);
  EXPECT_EQ(ShownOffers(list), 2u);
  adverts.ready = false;
  // Two frames are enough to take the buttons back, whereas showing them again needs the delay,
  // hence the three seconds below.
  Frames(2);
  EXPECT_EQ(ShownOffers(list), 0u) << "taken back when the advert is gone";
  adverts.ready = true;
  Run(3);
  EXPECT_EQ(ShownOffers(list), 2u) << "and offered again when one is there";
}

// With a rate of 0 only the balance of 1,000 is within reach, so the candidates are 5,000 and
// 6,000 and one of them is offered. Paying for the cheaper one must move the offer to the other.
TEST_F(MenuUpgradePanelTest, AnOfferThatBecomesAffordableIsDroppedAndAnotherIsChosen) {
  MoneyPrices(100, 5000, 6000, 100, 100);
  StartGame();
  FixRate(0, 0);
  Wallet().SetBalance(CurrencyType::Money, 1000);
  ASSERT_NE(Open(), nullptr);
  auto& list = Part<TabUpgradePanel>(std::string(kContents) + "MoneyUpgrade");
  // Opened again until the cheaper entry is the offer, so the dearer one is left to choose next.
  for (int i = 0; i < 200 && !(list.Offers().size() == 1 && list.Offers()[0]->GetBuyButtonValue() == 5000); ++i) {
    list.GetSceneObject().SetActive(false);
    list.GetSceneObject().SetActive(true);
  }
  // Had 6,000 stayed the offer, a balance that pays for it would pay for 5,000 too, and no entry
  // would be left to choose.
  ASSERT_EQ(list.Offers().size(), 1u);
  MenuUpgradeButton* first = list.Offers()[0].Get();
  ASSERT_EQ(first->GetBuyButtonValue(), 5000);
  Run(3);
  ASSERT_TRUE(first->IsRewardedButtonShown());
  // Exactly the price: an equal balance already makes the entry affordable.
  Wallet().SetBalance(CurrencyType::Money, first->GetBuyButtonValue());
  Frames(2);
  EXPECT_FALSE(first->IsRewardedButtonShown());
  ASSERT_EQ(list.Offers().size(), 1u);
  EXPECT_NE(list.Offers()[0].Get(), first);
}

// The price of a thousand million keeps both entries unaffordable, so a raised level can only come
// from the advert. Each tab has to send its own sender name.
TEST_F(MenuUpgradePanelTest, TheAdvertRequestCarriesTheTabsSenderNameAndItsCompletionGrantsALevelForFree) {
  SetTable(MenuUpgradeType::ArmTweak, OneStep(1e9f));
  SetTable(MenuUpgradeType::NewShoes, OneStep(1e9f));
  StartGame();
  ASSERT_NE(Open(), nullptr);
  struct Case {
    const char* tab;
    const char* list;
    MenuUpgradeType type;
    const char* sender;
  };
  const Case cases[] = {{"MoneyTabButton", "MoneyUpgrade", MenuUpgradeType::ArmTweak, "menuupgrade_active currency"},
                        {"GoldTabButton", "GoldUpgrade", MenuUpgradeType::NewShoes, "menuupgrade_gold"}};
  // A held ticket will pay for the advert: its note shows at the price.
  Wallet().SetBalance(CurrencyType::SkipTicket, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    Tap(std::string("Tabs/") + c.tab);
    Frames(1);
    const double money = Balance(CurrencyType::Money), gold = Balance(CurrencyType::Gold);
    Requests seen;
    EventManager::RegisterHandler(&seen, &Requests::OnRewarded);
    // Called on the entry directly, so the test need not wait until the advert button appears or
    // depend on which entries were chosen for an offer.
    Entry(c.list, c.type).ClickRewardedButton();
    EventManager::UnregisterHandler(&seen, &Requests::OnRewarded);
    ASSERT_EQ(seen.sent.size(), 1u);
    EXPECT_EQ(seen.sent[0].SenderName, c.sender);
    EXPECT_NE(engine::FindObjectOfType<SkipTicketConsumedFeedback>(), nullptr);
    EXPECT_EQ(Upgrades().StoredLevel(c.type), 0);  // nothing before the advert completes
    // Running the kept callback stands for an advert watched to its end. The level rises from 0 to
    // 1 and neither balance moves.
    seen.sent[0].OnCompletedCallback();
    EXPECT_EQ(Upgrades().StoredLevel(c.type), 1);
    EXPECT_EQ(Balance(CurrencyType::Money), money);
    EXPECT_EQ(Balance(CurrencyType::Gold), gold);
    EXPECT_FALSE(Entry(c.list, c.type).IsRewardedButtonShown());
    // A second completion at the maximum only marks the entry.
    seen.sent[0].OnCompletedCallback();
    EXPECT_EQ(Upgrades().StoredLevel(c.type), 1);
    EXPECT_TRUE(Entry(c.list, c.type).IsMaximum());
  }
}

// The shown list depends on the saved tab, on the meta index for gold and on the active currency
// for money. The list is picked when a tab is opened, so a change made while it is open shows only
// after the next tap.
TEST_F(MenuUpgradePanelTest, TheLastTabIsSavedAndOpenedAgainAndTheMoneyListFollowsTheActiveCurrency) {
  StartGame();
  ASSERT_NE(Open(), nullptr);
  EXPECT_TRUE(Shown("MoneyUpgrade"));  // the default tab
  EXPECT_FALSE(Shown("GoldUpgrade"));
  // A fresh save meets the living town, so the gold tab lists the town's upgrades.
  Tap("Tabs/GoldTabButton");
  EXPECT_TRUE(Shown("LivingTownMetaGoldUpgrade"));
  for (const char* hidden : {"MoneyUpgrade", "CryptoUpgrade", "ThirdCurrencyUpgrade", "FourthCurrencyUpgrade",
                             "GoldUpgrade"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_EQ(Part<engine::Image>(std::string(kContents) + "Tabs/GoldTabButton").GetColor().r, 1.0f);
  CloseMenu();

  Relaunch();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Part<UpgradeLayoutTabControl>("MenuUpgradePopUp").ShownTab(), TabButton::Gold);
  EXPECT_TRUE(Shown("LivingTownMetaGoldUpgrade"));

  // With the warehouse of older saves the gold tab shows the warehouse's list.
  Vantor::Instance()->SetMetaIndex(0);
  // The gold tab is tapped although it is already open, because the tap is what makes it look at
  // the new meta index.
  Tap("Tabs/GoldTabButton");
  EXPECT_TRUE(Shown("GoldUpgrade"));
  EXPECT_FALSE(Shown("LivingTownMetaGoldUpgrade"));

  // A turn keeps the shown money list until the tab is opened again.
  Tap("Tabs/MoneyTabButton");
  Wallet().TurnToCrypto();
  Frames(1);
  EXPECT_TRUE(Shown("MoneyUpgrade"));
  Tap("Tabs/MoneyTabButton");
  EXPECT_TRUE(Shown("CryptoUpgrade"));
  EXPECT_FALSE(Shown("MoneyUpgrade"));
  EXPECT_EQ(Text(std::string(kContents) + "Tabs/MoneyTabButton/Header"), "MONEY");  // until enabled again
  CloseMenu();
  ASSERT_NE(Open(), nullptr);
  EXPECT_EQ(Text(std::string(kContents) + "Tabs/MoneyTabButton/Header"), "CRYPTO");
  EXPECT_TRUE(Shown("CryptoUpgrade"));
}

// Gold 15 pays for one gold upgrade. Money 50 adds none, 250 adds those at 100 and 200, and a
// million adds all five, which gives the HUD 1, 3 and 6.
TEST_F(MenuUpgradePanelTest, BadgesCountTheAffordableUpgradesOfEachTabAndTheHudButtonBoth) {
  MoneyPrices(100, 200, 300, 400, 500);
  SetTable(MenuUpgradeType::SmartBoxes, OneStep(10));
  SetTable(MenuUpgradeType::ExtraWorker, OneStep(20));
  SetTable(MenuUpgradeType::LivingTownWorkerSpeed, OneStep(10));
  StartGame();
  FixRate(0, 0);
  Wallet().SetBalance(CurrencyType::Gold, 15);
  const std::string hudBadge = "MenuUpgradeButton/Badge";
  // Returns "hidden" for a missing or inactive badge, so that a count and its absence can be
  // compared in the same way.
  auto hudCount = [&] {
    engine::SceneObject* badge = Object(std::string("StaticMainCanvas/SafeArea/") + hudBadge);
    return badge && badge->ActiveSelf() ? Part<engine::Text>("StaticMainCanvas/SafeArea/" + hudBadge + "/Count").GetText()
                                        : std::string("hidden");
  };
  struct Case {
    double money;
    std::string hud;  // refreshed by the money change
  };
  // Gold 15 affords one warehouse upgrade throughout.
  for (const Case& c : {Case{50, "1"}, Case{250, "3"}, Case{1e6, "6"}}) {
    SCOPED_TRACE(c.money);
    Wallet().SetBalance(CurrencyType::Money, c.money);  // a visible change of the active currency
    // No frame is run in between: the badge has to be up to date as soon as the balance is set.
    EXPECT_EQ(hudCount(), c.hud);
  }
  // Gold goes first, because the HUD count is refreshed by the money change and would otherwise be
  // taken with the old gold.
  Wallet().SetBalance(CurrencyType::Gold, 0);
  Wallet().SetBalance(CurrencyType::Money, 0);
  EXPECT_EQ(hudCount(), "hidden");

  Wallet().SetBalance(CurrencyType::Money, 250);
  Wallet().SetBalance(CurrencyType::Gold, 15);
  ASSERT_NE(Open(), nullptr);
  Frames(1);
  EXPECT_EQ(Text(std::string(kContents) + "Tabs/MoneyTabButton/Badge/Count"), "2");
  EXPECT_EQ(Text(std::string(kContents) + "Tabs/GoldTabButton/Badge/Count"), "1");
  // With the town meta the gold badge counts only the town's upgrades.
  Vantor::Instance()->SetMetaIndex(1);
  // One below the price of 10 hides the badge, and exactly 10 shows it with a count of 1.
  Wallet().SetBalance(CurrencyType::Gold, 9);
  Frames(1);
  EXPECT_FALSE(Object(std::string(kContents) + "Tabs/GoldTabButton/Badge")->ActiveSelf());
  Wallet().SetBalance(CurrencyType::Gold, 10);
  Frames(1);
  EXPECT_TRUE(Object(std::string(kContents) + "Tabs/GoldTabButton/Badge")->ActiveSelf());
  EXPECT_EQ(Text(std::string(kContents) + "Tabs/GoldTabButton/Badge/Count"), "1");
}

// The first call comes before the tutorial steps are completed and must open nothing. The second
// comes while the menu is open and must not add another.
TEST_F(MenuUpgradePanelTest, TheHudButtonOpensTheMenuOnlyAfterTheMoneyLineAndWithoutAnotherPopUp) {
  StartGame();
  hud->OpenMenuUpgradePopUp();
  Frames(2);
  EXPECT_EQ(PopUps().Get<MenuUpgradePopUp>(), nullptr);
  MenuUpgradePopUp* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(PopUps().IsActivePopUp());
  hud->OpenMenuUpgradePopUp();
  Frames(2);
  size_t count = 0;
  // Goes through all windows rather than asking for the menu, since a single lookup could not tell
  // one copy from two.
  for (const auto& w : Vantor::GetSystem<WindowSystem>()->Windows()) count += dynamic_cast<MenuUpgradePopUp*>(w.Get()) != nullptr;
  EXPECT_EQ(count, 1u);
}

// Authored for a phone held upright, the menu still shows whole on a short, wide screen: every
// tab and every entry's buttons lie inside the screen, where a finger can reach them.
TEST_F(MenuUpgradePanelTest, EveryTabAndEntryShowsWholeOnEveryScreenShape) {
  for (const auto& size : {std::pair{1080, 1920}, std::pair{540, 960}, std::pair{390, 844}, std::pair{960, 540}}) {
    // Named copies: the web build's compiler cannot capture structured bindings in a lambda.
    const int width = size.first, height = size.second;
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    // Every shape gets a game of its own, with the screen size set before the menu opens.
    Close();
    StartGame();
    engine::Screen::SetSize(width, height);
    ASSERT_NE(Open(), nullptr);
    for (const char* tab : {"Tabs/MoneyTabButton", "Tabs/GoldTabButton"}) {
      Tap(tab);
      Run(1.0);
      int seen = 0;
      const engine::SceneObject* contents = Object("MenuUpgradePopUp/Contents");
      ASSERT_NE(contents, nullptr);
      // The callback returns false on every path so that the walk goes on to the next object.
      // Inactive buttons are passed over, which leaves out the lists of the tabs that are not
      // open.
      engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
        const auto* button = o.GetComponent<engine::Button>();
        if (!button || !button->IsActiveAndEnabled()) return false;
        if (&o == contents || !o.GetTransform().IsChildOf(contents->GetTransform())) return false;
        const engine::Rect r = o.GetComponent<engine::RectTransform>()->ScreenRect();
        ++seen;
        // Half a pixel of slack on each side absorbs rounding in the scaled layout.
        EXPECT_TRUE(r.XMin() >= -0.5f && r.YMin() >= -0.5f && r.XMax() <= width + 0.5f && r.YMax() <= height + 0.5f)
            << tab << ": " << o.Name() << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
        return false;
      });
      // Without a minimum the test would pass on a menu with no active button at all.
      EXPECT_GE(seen, 2) << tab << ": the tabs at least";
    }
  }
}

}  // namespace
}  // namespace presswork
