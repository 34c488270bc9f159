/*
 * Plays the launched game through simulated time and checks that the gameplay window's currency
 * panels, flying icons and per-second line follow the wallet. Changes go in through wallet calls
 * and events, and results are read back from scene objects found by path, so a game test calls
 * Launch() before any lookup. The real balance moves at once while the shown one may wait for a
 * flight, so several tests compare the two at chosen moments. Two plain tests call the static text
 * functions with no engine at all.
 */
#include <gtest/gtest.h>

#include "ConsentedGame.h"
#include "FactoryFixture.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/FrameworkWindows.h"
#include "src/game/WindowTemplates.h"
#include "src/display/CurrencyDisplayEvents.h"
#include "src/display/CurrencyPanelHandler.h"
#include "src/display/CurrencyParticleFlow.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/display/HudPanels.h"
#include "src/economy/CurrencyEvents.h"
#include "src/framework/NumberFormatting.h"
#include "src/production/OfferEvents.h"
#include "src/production/BandSystem.h"

namespace presswork {
namespace {

// The whole game with the currency display on the gameplay window.
class CurrencyDisplayTest : public test::FactoryTest {
 protected:
  // Brings the game to the playing state on the test's folder. A test may call it again after
  // Close(), and the second launch then finds the save and preferences the first one left there.
  // It has to return void, because ASSERT_TRUE can only be used in a function that does.
  void Launch() {
    engine_ = std::make_unique<engine::Engine>();
    engine_->GetPlatform().SetPersistentDataPath(folder);
    // Preferences kept in a file, as on a device, so they outlive the launch.
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/prefs"));
    // The gameplay window carries the currency display.
    engine_->Scenes().SetBuildList(test::ConsentedGameBuildList(data));
    // Entry 0 is the bootstrap that ConsentedGameBuildList wraps to store the consent while it
    // builds, so the preferences have to be open before this load.
    engine_->Scenes().LoadScene(0);
    Run(0.5);
    // The first touch starts the game and shows the gameplay window.
    Vantor::GetSystem<GameStateSystem>()->StartGame();
    Run(0.5);
    ASSERT_TRUE(Vantor::GetSystem<GameStateSystem>()->IsGamePlaying());
  }
  static bool Shown(CurrencyPanelHandler& p) { return p.IsShown(); }

  // Finds the panel anew on each call; the reference belongs to the current launch and must not be
  // kept across Close().
  CurrencyPanelHandler& Panel(CurrencyType type) {
    return Part<CurrencyPanelHandler>("GamePlayWindow/CurrencyPanels/" + CurrencyPanelName(static_cast<int32_t>(type)));
  }
  std::string PanelText(CurrencyType type) {
    return Part<engine::Text>("GamePlayWindow/CurrencyPanels/" + CurrencyPanelName(static_cast<int32_t>(type)) + "/Amount")
        .GetText();
  }
  // Counts the direct children of the panel that carry the icon name. An icon already marked for
  // destruction can still be listed among the children, so it is left out.
  int FlyingIcons(CurrencyType type) {
    engine::SceneObject* panel = Object("GamePlayWindow/CurrencyPanels/" + CurrencyPanelName(static_cast<int32_t>(type)));
    int n = 0;
    for (engine::Transform* child : panel->GetTransform().Children())
      if (child->GetSceneObject().Name() == CurrencyParticleFlow::kIconName && !child->GetSceneObject().IsDestroying()) ++n;
    return n;
  }
};

TEST_F(CurrencyDisplayTest, PanelsShowTheActiveCurrencyGoldOnceEarnedAndPremiumOnceRevealed) {
  Launch();
  EXPECT_TRUE(Shown(Panel(CurrencyType::Money)));
  for (CurrencyType hidden : {CurrencyType::Crypto, CurrencyType::ThirdCurrency, CurrencyType::FourthCurrency,
                              CurrencyType::Gold, CurrencyType::SkipTicket, CurrencyType::Diamond})
    EXPECT_FALSE(Shown(Panel(hidden))) << CurrencyTypeName(hidden);

  // This form takes no position, so nothing flies and the panel can be checked without running a
  // frame.
  Wallet().GetGoldCurrency()->AddCurrency(3, CurrencySenderType::None);
  EXPECT_TRUE(Shown(Panel(CurrencyType::Gold))) << "gold shows with its first visible gain";
  EXPECT_EQ(PanelText(CurrencyType::Gold), CurrencyPanelHandler::FormatAmount(Wallet().GetGoldCurrency()->Asset(), 3));

  Wallet().GetSkipTicketCurrency()->AddCurrency(1, CurrencySenderType::None);
  EXPECT_FALSE(Shown(Panel(CurrencyType::SkipTicket))) << "a ticket alone does not reveal the premium panels";
  // The panels react inside Send(), so no frame is needed here either.
  ShowPremiumCurrencyEvent::Create().Send();
  EXPECT_TRUE(Shown(Panel(CurrencyType::SkipTicket)));
  EXPECT_TRUE(Shown(Panel(CurrencyType::Diamond)));
  Close();

  // The reveal is a stored preference: it holds on the next launch.
  Launch();
  EXPECT_TRUE(Shown(Panel(CurrencyType::SkipTicket)));
  EXPECT_TRUE(Shown(Panel(CurrencyType::Gold)));
}

// The gain flies because AddCurrency is given a position and a callback; the sender itself is
// None.
TEST_F(CurrencyDisplayTest, AGainWithASenderIsCountedInWhenItsIconsLand) {
  Launch();
  // The floor's production credits show at once; keep them out of the way.
  Vantor::GetSystem<BandSystem>()->MoneySpawnValue = 0;
  Run(0.5);
  // The shown and the real amount are read separately, since each is expected to move at a
  // different time.
  const double before = Panel(CurrencyType::Money).ShownCurrency();
  const double real = Balance(CurrencyType::Money);
  bool completed = false;
  Wallet().GetMoneyCurrency()->AddCurrency(100, CurrencySenderType::None, {540, 960, 0}, [&] { completed = true; });
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), real + 100) << "the real balance changes at once";
  Frames(1);
  EXPECT_EQ(FlyingIcons(CurrencyType::Money), CurrencyPanelHandler::kFlightIconCount);
  // After one frame and 0.6 s nothing has landed, and 0.15 s later everything has, so a change of
  // the flight time outside that span breaks the test.
  Run(0.6);
  EXPECT_DOUBLE_EQ(Panel(CurrencyType::Money).ShownCurrency(), before) << "still flying";
  EXPECT_FALSE(completed);
  Run(0.15);
  EXPECT_TRUE(completed);
  EXPECT_DOUBLE_EQ(Panel(CurrencyType::Money).ShownCurrency(), before + 100);
  EXPECT_EQ(PanelText(CurrencyType::Money), DoubleExtentions::AbbrivateNum(before + 100));
  EXPECT_DOUBLE_EQ(Wallet().GetMoneyCurrency()->VisibleCurrency(), Balance(CurrencyType::Money));
  Frames(1);
  EXPECT_EQ(FlyingIcons(CurrencyType::Money), 0);
}

TEST_F(CurrencyDisplayTest, ALandingAfterItsPanelWasSwitchedOffStillCountsIntoTheWallet) {
  Launch();
  Vantor::GetSystem<BandSystem>()->MoneySpawnValue = 0;
  Run(0.5);
  const double visible = Wallet().GetMoneyCurrency()->VisibleCurrency();
  Wallet().GetMoneyCurrency()->AddCurrency(50, CurrencySenderType::None, {540, 960, 0}, nullptr);
  Run(0.2);
  // At 0.2 s the icons are still in the air. The 0.7 s that follow go well past the landing time,
  // and the result is read from the wallet because the panel is off.
  Panel(CurrencyType::Money).GetSceneObject().SetActive(false);
  Run(0.7);
  EXPECT_DOUBLE_EQ(Wallet().GetMoneyCurrency()->VisibleCurrency(), visible + 50);
}

TEST_F(CurrencyDisplayTest, ACurrencyTurnSwapsTheProductionPanel) {
  Launch();
  Wallet().TurnToCrypto();
  Run(0.2);
  EXPECT_FALSE(Object("GamePlayWindow/CurrencyPanels/MoneyPanel")->ActiveSelf());
  EXPECT_TRUE(Shown(Panel(CurrencyType::Crypto)));
  EXPECT_FALSE(Shown(Panel(CurrencyType::ThirdCurrency)));
}

TEST(CurrencyPanelFormat, AmountsFollowTheCurrencysFormat) {
  struct Case {
    bool abbreviate, format;
    std::string special;
    double value;
    std::string text;
  };
  // Without abbreviation 1234567.5 is rounded and grouped to 1,234,568, and with format off the
  // digits stay plain. A special format puts the number in place of {0}, while one of blanks only
  // counts as none, so 12 stays "12".
  for (const Case& c : {Case{true, true, "", 1500, "1.5k"}, Case{false, true, "", 1234567.5, "1,234,568"},
                        Case{false, true, "", 999, "999"}, Case{false, false, "", 1234567, "1234567"},
                        Case{false, false, "", 0, "0"}, Case{false, false, "", 0.2, "0"},
                        Case{false, true, "x{0} left", 3, "x3 left"}, Case{true, true, "  ", 12, "12"}}) {
    CurrencyAsset asset;
    asset.willAbbrivate = c.abbreviate;
    asset.willFormat = c.format;
    asset.specialFormat = c.special;
    EXPECT_EQ(CurrencyPanelHandler::FormatAmount(asset, c.value), c.text) << c.value;
  }
}

TEST_F(CurrencyDisplayTest, PerSecondLineShowsTheActiveRateAndTheOfferBadge) {
  Launch();
  Vantor::GetSystem<BandSystem>()->MoneySpawnValue = 5;
  Run(0.5);
  // The component sits on the factory object, while the text it fills is in the gameplay window.
  auto& panel = Part<CurrencyPerSecondPanel>("Factory");
  auto& text = Part<engine::Text>("GamePlayWindow/CurrencyPerSecondPanel/CurrencyPerSecondText");
  ASSERT_GT(panel.LastRates().money, 0);
  EXPECT_EQ(text.GetText(), "$" + FloatExtentions::AbbrivateNum(panel.LastRates().money) + "/sec");

  engine::SceneObject* badge = Object("GamePlayWindow/CurrencyPerSecondPanel/MultiplierImage");
  EXPECT_FALSE(badge->ActiveSelf());
  // Two offers share one badge, so it goes dark only when the second of them ends.
  RewardedSpeedOfferEnableEvent::Create().Send();
  RewardedIncomeOfferEnableEvent::Create().Send();
  EXPECT_TRUE(badge->ActiveSelf());
  RewardedSpeedOfferDisableEvent::Create().Send();
  EXPECT_TRUE(badge->ActiveSelf()) << "the income offer still runs";
  RewardedIncomeOfferDisableEvent::Create().Send();
  EXPECT_FALSE(badge->ActiveSelf());

  Wallet().TurnToCrypto();
  Run(0.5);
  // rfind with position 0 matches only at the start, so this checks the mark and leaves the rate
  // open.
  EXPECT_EQ(text.GetText().rfind("<sprite=3>", 0), 0u) << text.GetText();
}

TEST(CurrencyPerSecondText, EachProductionCurrencyHasItsMark) {
  EXPECT_EQ(CurrencyPerSecondPanel::RateText(CurrencyType::Money, 37.5f), "$37.5/sec");
  EXPECT_EQ(CurrencyPerSecondPanel::RateText(CurrencyType::Crypto, 2), "<sprite=3>2/sec");
  EXPECT_EQ(CurrencyPerSecondPanel::RateText(CurrencyType::ThirdCurrency, 1500), "<sprite=6>1.5k/sec");
  EXPECT_EQ(CurrencyPerSecondPanel::RateText(CurrencyType::FourthCurrency, 0), "<sprite=7>0/sec");
}

// The number of sends depends on how far the timer had run when the handler joined: at 1 s they
// come after 9 and 19 s, at 6 s after 4, 14 and 24 s.
TEST_F(CurrencyDisplayTest, TheEstimateIsSentEveryRemoteInterval) {
  Launch();
  struct Sent {
    std::vector<float> money;
    void On(CurrencyPerSecondSendEvent& e) { money.push_back(e.MoneyPerSecond); }
  } sent;
  EventManager::RegisterHandler(&sent, &Sent::On);
  Run(25);
  // The handler points at a local object, so it is taken off before that object goes out of scope.
  EventManager::UnregisterHandler(&sent, &Sent::On);
  // 10 s apart (remote default): two or three sends in 25 s, never one per step.
  EXPECT_GE(sent.money.size(), 2u);
  EXPECT_LE(sent.money.size(), 3u);
  // The size checks above do not stop the test, and back() on an empty vector is undefined.
  ASSERT_FALSE(sent.money.empty());
  EXPECT_FLOAT_EQ(sent.money.back(), Part<CurrencyPerSecondPanel>("Factory").LastRates().money);
}

}  // namespace
}  // namespace presswork
