/*
 * Drives the rewarded speed and income offers through the running game with simulated finger taps,
 * then checks what the player sees and what the bands and machines do. The fixture turns adverts
 * on before launch. StartPlaying then brings a session to the point where offers can appear:
 * interstitial closed, first touch made, guided steps completed. From there a test waits for an
 * offer button, taps it, sits through the advert and watches the offer start and run out. Waiting
 * is done in frames with a time limit, so a condition that never comes true fails the test instead
 * of hanging it.
 */
#include <gtest/gtest.h>

#include <string>

#include "FactoryFixture.h"
#include "ScreenRects.h"
#include "engine/core/Find.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "src/app/ads/HouseAdverts.h"
#include "src/app/ads/LocalAdService.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/app/windows/ToastMessageWindow.h"
#include "src/automation/Finger.h"
#include "src/display/SkipTicketConsumedFeedback.h"
#include "src/framework/save/SaveSystem.h"
#include "src/offers/OfferPopUps.h"
#include "src/offers/RewardedOfferButton.h"
#include "src/offers/RewardedPanel.h"
#include "src/production/BandSystem.h"
#include "src/production/MachineSystem.h"
#include "src/progression/TutorialSystem.h"
#include "src/sdk/analytics/Analytics.h"

namespace presswork {
namespace {

constexpr const char* kSpeedButton = "RewardedPanel/SpeedOfferButton";
constexpr const char* kIncomeButton = "RewardedPanel/IncomeOfferButton";

TEST(RewardedOfferDurationTest, PaidOffersGrowBy15SecondsUpTo120AndAFreeRunStores60) {
  float d = RewardedOfferButton::kFirstDuration;
  // Each length is compared before stepping on, so the second 120 proves the cap: stepping from
  // 105 gives 120, and stepping from 120 gives 120 again, not 135.
  const float runs[] = {60, 75, 90, 105, 120, 120};
  for (float expected : runs) {
    EXPECT_EQ(d, expected);
    d = RewardedOfferButton::NextDuration(d);
  }
  // The usual 15 s step would make 35 out of 20; the short gift leads to the full first length
  // instead.
  EXPECT_EQ(RewardedOfferButton::NextDuration(20), 60) << "after the free 20 s run";
}

// The whole game with its adverts, played by touch.
class OffersTest : public test::FactoryTest {
 protected:
  void SetUp() override {
    FactoryTest::SetUp();
    data.adverts = true;
  }
  // The recorder is a member of this fixture and is destroyed before the inherited engine, so the
  // sink is detached first; otherwise an event reported during shutdown could reach a dead object.
  void TearDown() override {
    if (engine_) Analytics::SetSink(nullptr);
    FactoryTest::TearDown();
  }

  // Looks the service up afresh on each call, so no pointer is carried from one launch to the
  // next. The result is dereferenced unchecked, so call this only while a game is running; the
  // panel helpers below have the same precondition.
  LocalAdService& Service() { return *engine::FindObjectOfType<LocalAdService>(); }
  HouseAdvert* Advert() { return Service().ShownAdvert(); }
  RewardedPanel& Panel() { return *engine::FindObjectOfType<RewardedPanel>(); }
  RewardedOfferButton& Speed() { return *Panel().SpeedButton(); }
  RewardedOfferButton& Income() { return *Panel().IncomeButton(); }

  // A finger's tap on what the path names, where it shows; fails when no finger could.
  void Touch(const std::string& path) {
    // A failed ASSERT leaves this helper only, not the test that called it, so the later
    // expectations still run and the error text here is the first failure to read.
    std::string error;
    const auto point = automation::TouchPointOf(path, &error);
    ASSERT_TRUE(point) << error;
    automation::Tap(*engine_, *point, kFrame);
  }
  // Sits through the advert on screen in real time and closes it by its button.
  void CloseAdvert() {
    // Steps one frame at a time for at most 1200 frames and stops early if the advert disappears.
    // The ASSERT after it then tells a closable advert from a vanished or stuck one.
    for (int i = 0; i < 1200 && Advert() && !Advert()->Closable(); ++i) Frames(1);
    ASSERT_TRUE(Advert() && Advert()->Closable());
    Touch("HouseAdvert/CloseButton");
    Frames(3);
    EXPECT_EQ(Advert(), nullptr);
  }
  template <class Predicate>
  bool RunUntil(Predicate p, double realSeconds) {
    // The predicate is tested before each frame, so a condition that already holds costs no time,
    // and once more at the end to count the last frame. The limit is turned into whole frames,
    // with any fraction dropped.
    for (int i = 0, n = static_cast<int>(realSeconds / kFrame); i < n && !p(); ++i) Frames(1);
    return p();
  }

  // Started by a touch, past the level's interstitial, with the money line's guided steps done;
  // firstSession: the free speed gift still to come.
  void StartPlaying(bool firstSession) {
    Launch();
    // Attached before the interstitial is awaited, so the recorder holds events from here on but
    // none sent during Launch.
    Analytics::SetSink(&analytics);
    // The level's load asks for an interstitial; it comes up within seconds.
    ASSERT_TRUE(RunUntil([&] { return Advert() != nullptr; }, 10));
    EXPECT_EQ(Advert()->Kind(), "Interstitial");
    CloseAdvert();
    automation::Tap(*engine_, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}, kFrame);
    auto& tutorial = *Vantor::GetSystem<brimlow::TutorialSystem>();
    tutorial.CompletedPressMachineTutorial();
    tutorial.CompletedPrintMachineTutorial();
    tutorial.CompletedBandTutorial();
    // The saved flag means the gift has already been given. Setting it keeps the free-speed pop-up
    // out of tests that are about the paid offers.
    if (!firstSession) Vantor::GetSystem<SaveSystem>()->Set<bool>(RewardedPanel::showFreeSpeedOfferKey, true);
  }

  RecordingAnalytics analytics;
};

TEST_F(OffersTest, ASpeedOfferWatchedByTouchDoublesTheBandsFor60SecondsAndTheNextLasts75) {
  StartPlaying(false);
  ASSERT_TRUE(RunUntil([&] { return Speed().Shown() && Speed().ButtonEnabled(); }, 10)) << "an advert loaded";
  EXPECT_EQ(Part<engine::Text>(std::string(kSpeedButton) + "/SecondText").GetText(), "60 sec");
  BandSystem& bands = *Vantor::GetSystem<BandSystem>();
  // Read before any offer runs, as the baseline that the halved and the restored durations are
  // compared with.
  const float tick = bands.CurrentMoneyFlowDuration();

  Touch(kSpeedButton);
  ASSERT_TRUE(RunUntil([&] { return Advert() != nullptr; }, 1)) << "the tap brings the advert";
  EXPECT_EQ(Advert()->Kind(), "Rewarded");
  EXPECT_EQ(Part<engine::Text>("HouseAdvert/Title").GetText(), "Advert");
  EXPECT_EQ(Part<engine::Text>("HouseAdvert/CountdownText").GetText(), "5");
  EXPECT_EQ(engine::FindSceneObject("CloseButton"), nullptr) << "no way out before the countdown ends";
  // Two seconds of real time take the countdown from 5 to 3 while game time must not move at all,
  // which shows that the advert counts on a clock of its own.
  const double gameTime = engine::Time::GameTime();
  Run(2);
  EXPECT_EQ(engine::Time::GameTime(), gameTime) << "the game stands still under the advert";
  EXPECT_EQ(Part<engine::Text>("HouseAdvert/CountdownText").GetText(), "3");
  EXPECT_FALSE(Speed().OfferRunning()) << "nothing is granted before the advert is over";

  CloseAdvert();
  ASSERT_TRUE(RunUntil([&] { return Speed().OfferRunning(); }, 2));
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_FLOAT_EQ(bands.CurrentMoneyFlowDuration(), tick / 2) << "bands run twice as fast";
  // RunUntil stopped on the first frame with the offer running, so 59 s is still inside the 60 s
  // run and the further 1.5 s makes 60.5 s, just past its end.
  Run(59);
  EXPECT_FLOAT_EQ(bands.CurrentMoneyFlowDuration(), tick / 2);
  Run(1.5);
  EXPECT_FALSE(Speed().OfferRunning());
  EXPECT_FLOAT_EQ(bands.CurrentMoneyFlowDuration(), tick) << "over after 60 s";
  // The label already shows the length of the next run, 60 + 15.
  EXPECT_EQ(Part<engine::Text>(std::string(kSpeedButton) + "/SecondText").GetText(), "75 sec");

  // The next one, watched the same way, lasts 75 s.
  ASSERT_TRUE(RunUntil([&] { return Speed().Shown() && Speed().ButtonEnabled(); }, 5));
  Touch(kSpeedButton);
  ASSERT_TRUE(RunUntil([&] { return Advert() != nullptr; }, 1));
  CloseAdvert();
  ASSERT_TRUE(RunUntil([&] { return Speed().OfferRunning(); }, 2));
  EXPECT_NEAR(Speed().OfferSecondsLeft(), 75, 0.5);
  // The same bracket around the longer run: 74 s is inside it, 75.5 s is past it.
  Run(74);
  EXPECT_TRUE(Speed().OfferRunning());
  Run(1.5);
  EXPECT_FALSE(Speed().OfferRunning());
  int successes = 0;
  // Each matching event adds one. The total must be one per rewarded advert watched, so the
  // interstitial closed in StartPlaying may not be counted as a success.
  for (const std::string& e : analytics.events) successes += e == "rw_success";
  EXPECT_EQ(successes, 2);
}

// The offers stand clear of the HUD's other buttons however the screen is held (on a short, wide
// screen a column of two would come down onto the shop's button).
TEST_F(OffersTest, TheOfferButtonsStandClearOfTheHudButtons) {
  const char* const buttons[] = {kSpeedButton, kIncomeButton, "GamePlayWindow/MarketplaceSafeArea/MarketplaceButton",
                                 "GamePlayWindow/MenuUpgradeSafeArea/MenuUpgradeButton",
                                 "GamePlayWindow/SettingsSafeArea/SettingsButton"};
  // A portrait, a landscape and a tall narrow screen. Each size gets its own launch, which is why
  // the loop body ends with Close.
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{780, 1688}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    StartPlaying(false);
    engine::Screen::SetSize(width, height);
    ASSERT_TRUE(RunUntil([&] { return Speed().Shown() && Income().Shown(); }, 10));
    // Gives the layout two frames to settle at the new size before the rectangles are read.
    Frames(2);
    std::vector<std::pair<std::string, engine::Rect>> rects;
    for (const char* path : buttons) {
      const engine::SceneObject* o = automation::FindByPath(path);
      ASSERT_NE(o, nullptr) << path;
      rects.emplace_back(path, *automation::ScreenRectOf(*o));
    }
    // Starting j at i + 1 compares each pair once and no button with itself: five buttons make ten
    // pairs.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        EXPECT_FALSE(test::Overlap(rects[i].second, rects[j].second))
            << rects[i].first << " and " << rects[j].first << " overlap";
      }
    Close();
  }
}

TEST_F(OffersTest, ASkipTicketStandsInForTheAdvertWithItsNote) {
  StartPlaying(false);
  ASSERT_TRUE(RunUntil([&] { return Income().Shown() && Income().ButtonEnabled(); }, 10));
  // The ticket is added only once the button is ready, so the tap is the first chance to spend it.
  // The balance of 0 afterwards shows that exactly this one was used.
  Wallet().GetSkipTicketCurrency()->AddCurrency(1, CurrencySenderType::None);
  Touch(kIncomeButton);
  Frames(2);
  EXPECT_EQ(Advert(), nullptr) << "no advert for a ticket";
  EXPECT_TRUE(Income().OfferRunning());
  EXPECT_EQ(Balance(CurrencyType::SkipTicket), 0);
  EXPECT_NE(engine::FindObjectOfType<SkipTicketConsumedFeedback>(), nullptr) << "the ticket's note pops up";
}

TEST_F(OffersTest, AnAdvertThatFailsToDisplayGrantsNothingAndSaysSo) {
  StartPlaying(false);
  ASSERT_TRUE(RunUntil([&] { return Speed().Shown() && Speed().ButtonEnabled(); }, 10));
  // The settings are copied, changed in one field and handed back, so the other fields keep their
  // values. This waits until the button is enabled, because the failure wanted here is in
  // displaying an advert, not in loading one.
  LocalAdSettings failing = Service().Settings();
  failing.displayFailRate = 1;
  Service().SetSettings(failing);
  Touch(kSpeedButton);
  Frames(5);
  EXPECT_EQ(Advert(), nullptr);
  EXPECT_FALSE(Speed().OfferRunning());
  // A failed display must not leave the game paused.
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  auto* toast = engine::FindObjectOfType<ToastMessageWindow>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(Part<engine::Text>("ToastMessageWindow/TextPanel/ToastText").GetText(), "No video available");
}

TEST_F(OffersTest, WithoutAnAdvertToServeTheOfferButtonsStayAway) {
  Launch();
  // StartPlaying can't be used here, since it waits for an interstitial that a fill rate of 0
  // never delivers. Its remaining steps are repeated by hand below.
  LocalAdSettings empty = Service().Settings();
  empty.fillRate = 0;
  Service().SetSettings(empty);
  Run(3);  // the level ready for the first touch
  automation::Tap(*engine_, {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}, kFrame);
  auto& tutorial = *Vantor::GetSystem<brimlow::TutorialSystem>();
  tutorial.CompletedPressMachineTutorial();
  tutorial.CompletedPrintMachineTutorial();
  tutorial.CompletedBandTutorial();
  Vantor::GetSystem<SaveSystem>()->Set<bool>(RewardedPanel::showFreeSpeedOfferKey, true);
  // Twice the 10 s the other tests allow for the buttons to appear, so their absence is not just a
  // matter of waiting too briefly.
  Run(20);
  EXPECT_EQ(Advert(), nullptr);
  // The panel itself must exist: Speed() and Income() go through it, and the buttons should be
  // hidden rather than never built.
  ASSERT_NE(engine::FindObjectOfType<RewardedPanel>(), nullptr);
  EXPECT_FALSE(Speed().Shown());
  EXPECT_FALSE(Income().Shown());
  std::string error;
  EXPECT_FALSE(automation::TouchPointOf(kSpeedButton, &error));
}

TEST_F(OffersTest, FirstSessionGivesAFree20SecondSpeedRunThenOffersByPopUpInTurn) {
  StartPlaying(true);
  PopUpSystem& popUps = *Vantor::GetSystem<PopUpSystem>();
  // Brackets the ten-second delay: nothing after 9 s, then the pop-up within 3 s more.
  Run(9);
  EXPECT_EQ(popUps.Get<FreeSpeedOfferPopUp>(), nullptr) << "ten seconds after the guided steps";
  ASSERT_TRUE(RunUntil([&] { return popUps.Get<FreeSpeedOfferPopUp>() && popUps.Get<FreeSpeedOfferPopUp>()->IsVisible(); }, 3));
  Touch("FreeSpeedOfferPopUp/Contents/ClaimButton");
  Frames(2);
  EXPECT_EQ(Advert(), nullptr) << "a gift, no advert";
  EXPECT_TRUE(Speed().OfferRunning());
  EXPECT_NEAR(Speed().OfferSecondsLeft(), 20, 0.2);
  Run(21);
  EXPECT_FALSE(Speed().OfferRunning());
  EXPECT_TRUE(Speed().ButtonEnabled());
  EXPECT_TRUE(Income().ButtonEnabled());
  // The free 20 s run moves the speed offer to its first paid length, not to 35 s.
  EXPECT_EQ(Part<engine::Text>(std::string(kSpeedButton) + "/SecondText").GetText(), "60 sec");
  EXPECT_TRUE(Vantor::GetSystem<SaveSystem>()->Get<bool>(RewardedPanel::showFreeSpeedOfferKey, false));

  // 150 s without an offer: the speed pop-up, then the income one; "no thanks" closes them.
  ASSERT_TRUE(RunUntil([&] { return popUps.Get<SpeedOfferRewardedPopUp>() != nullptr; }, 150));
  EXPECT_EQ(popUps.Get<IncomeOfferRewardedPopUp>(), nullptr);
  // Leaves the pop-up time to open before its button is touched, since Touch fails on anything a
  // finger could not reach.
  Run(2.5);
  Touch("SpeedOfferRewardedPopUp/Contents/NoThanksButton");
  ASSERT_TRUE(RunUntil([&] { return popUps.Get<IncomeOfferRewardedPopUp>() != nullptr; }, 155));
  EXPECT_EQ(popUps.Get<SpeedOfferRewardedPopUp>(), nullptr);
  // Its claim asks for the advert and closes the pop-up; the advert's end starts the income offer.
  ASSERT_TRUE(RunUntil([&] { return popUps.Get<IncomeOfferRewardedPopUp>()->IsVisible(); }, 2));
  Touch("IncomeOfferRewardedPopUp/Contents/ClaimButton");
  ASSERT_TRUE(RunUntil([&] { return Advert() != nullptr; }, 1));
  CloseAdvert();
  ASSERT_TRUE(RunUntil([&] { return Income().OfferRunning(); }, 2));
  // Income keeps its own length: the free speed run and the declined speed pop-up have not moved
  // it from its first 60 s.
  EXPECT_NEAR(Income().OfferSecondsLeft(), 60, 0.5);
}

}  // namespace
}  // namespace presswork

namespace presswork {
namespace {

// The service may report the hide before the reward; the player who watched still gets the offer.
TEST_F(OffersTest, AnAdvertThatReportsItsRewardAfterItsHideStillPays) {
  StartPlaying(false);
  // Changed before the tap, so the advert this tap brings up is the one that reports in the
  // reversed order.
  LocalAdSettings late = Service().Settings();
  late.rewardAfterHidden = true;
  Service().SetSettings(late);
  ASSERT_TRUE(RunUntil([&] { return Income().Shown() && Income().ButtonEnabled(); }, 10));
  Touch(kIncomeButton);
  ASSERT_TRUE(RunUntil([&] { return Advert() != nullptr; }, 1));
  CloseAdvert();
  ASSERT_TRUE(RunUntil([&] { return Income().OfferRunning(); }, 2));
  EXPECT_EQ(engine::Time::TimeScale(), 1);
  EXPECT_EQ(Vantor::GetSystem<MachineSystem>()->GetIncomeOfferMultiplier(), 2) << "prints pay twice";
}

}  // namespace
}  // namespace presswork
