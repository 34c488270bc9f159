/*
 * Checks the pop-up that offers income for time spent away: when it appears, how much it offers
 * and that it pays once. A test plays and closes a first session, launches again on the same save
 * folder with the clock moved forward, pins the income rates and waits for the pop-up. Claims are
 * made by tapping at button positions or by calling the pop-up directly, and the wallet balances
 * are compared before and after. An advert stub decides whether an advert can be served.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ConsentedGame.h"
#include "AdvertSourceStub.h"
#include "FactoryFixture.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/display/OfflineEarningPanel.h"
#include "src/display/OfflineEarningPopUp.h"
#include "src/display/SkipTicketConsumedFeedback.h"
#include "src/economy/CurrencyEvents.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/framework/NumberFormatting.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

constexpr double kHour = 3600;

// The whole game with the offline-earning pop-up wired in, launched with the clock moved on.
class OfflineEarningPopUpTest : public test::FactoryTest {
 protected:
  void Launch(double clockOffsetSeconds = 0) {
    engine_ = std::make_unique<engine::Engine>();
    // Launches within one test share this folder, so tutorial progress and the time of the last
    // session carry over. The clock offset is set before a scene loads, so the absence is already
    // in place when the game starts.
    engine_->GetPlatform().SetPersistentDataPath(folder);
    engine_->GetPlatform().SetClockOffset(clockOffsetSeconds);
    std::vector<engine::SceneDefinition> list = test::ConsentedGameBuildList(data);
    // The original build step is kept by value and called first inside its replacement, because
    // the Systems object it creates is needed for the changes that follow.
    auto startup = list[1].build;
    list[1].build = [startup](engine::Scene& scene) {
      startup(scene);
      engine::SceneObject* systems = engine::FindSceneObject("Systems");
      ASSERT_NE(systems, nullptr);
      // The old pop-up system is destroyed at once, not at the end of the frame, so it is gone
      // before the one holding just the offline-earning template takes its place.
      engine::DestroyImmediate(*systems->GetComponent<PopUpSystem>());
      systems->AddComponent<PopUpSystem>(std::vector<WindowTemplate>{OfflineEarningPopUpTemplate()});
      systems->AddComponent<OfflineEarningPanel>();
    };
    engine_->Scenes().SetBuildList(std::move(list));
    engine_->Scenes().LoadScene(0);
    Run(0.5);
    // The stub goes in once the systems exist and before StartGame, so the game's first question
    // about adverts is answered by it.
    adverts.Install();
    Vantor::GetSystem<GameStateSystem>()->StartGame();
  }
  // A first session that finished the money line's tutorial steps.
  void PlayFirstSession() {
    Launch();
    auto* tutorials = Vantor::GetSystem<brimlow::TutorialSystem>();
    tutorials->CompletedPressMachineTutorial();
    tutorials->CompletedPrintMachineTutorial();
    tutorials->CompletedBandTutorial();
    Run(1);
    Close();
  }
  // Holds the per-second estimate at the given rates.
  void FixRates(float money, float gold) {
    // The panel is switched off first because it could otherwise overwrite the rates set below.
    // Crypto is pinned at twice the money rate, so a mix-up of the two currencies shows in the
    // amounts.
    Part<CurrencyPerSecondPanel>("Factory").SetEnabled(false);
    OfflineEarningSystem* offline = Vantor::GetSystem<OfflineEarningSystem>();
    offline->SetCurrecyMoneySecondsValue(money);
    offline->SetCurrecyGoldSecondsValue(gold);
    offline->SetCurrencyCryptoSecondsValue(money * 2);
  }
  OfflineEarningPopUp* PopUp() { return Vantor::GetSystem<PopUpSystem>()->Get<OfflineEarningPopUp>(); }
  std::string TextOf(const std::string& name) {
    return Part<engine::Text>("OfflineEarningPopUp/Contents/" + name).GetText();
  }
  // Waits out the random delay of up to 5 s and the opening.
  void WaitForPopUp() { Run(6.5); }
  engine::Vector2 Centre(const std::string& path) { return Part<engine::RectTransform>(path).ScreenRect().Center(); }
  // A finger's tap: down, a frame, up, a frame.
  void TapAt(engine::Vector2 point) {
    // Down and up are queued in separate frames, so the press is processed before the release
    // arrives.
    engine::Input::QueuePointerDown(0, point);
    Frames(1);
    engine::Input::QueuePointerUp(0, point);
    Frames(1);
  }
  bool Shown(const std::string& path) {
    // An object that does not exist counts as not shown, so callers need no null check of their
    // own.
    engine::SceneObject* o = Object(path);
    return o && o->ActiveInHierarchy();
  }

  test::AdvertSourceStub adverts;
};

TEST_F(OfflineEarningPopUpTest, TwoHoursAwayOfferThreeHundredSecondsOfIncome) {
  PlayFirstSession();
  Launch(2 * kHour);
  FixRates(12.5f, 0.5f);
  WaitForPopUp();
  ASSERT_NE(PopUp(), nullptr);
  // 600 s x 120 / 240 minutes: 300 s of income.
  EXPECT_FLOAT_EQ(PopUp()->GetEarningAmount(Wallet()), 3750);
  // Over those 300 s, money at 12.5 a second gives 3750 and gold at 0.5 a second gives 150.
  EXPECT_FLOAT_EQ(PopUp()->GoldEarningAmount(), 150);
  EXPECT_EQ(TextOf("ActiveCurrencyEarnText"), "<size=150%><sprite=1><size=100%>" + FloatExtentions::AbbrivateNum(3750.0f));
  EXPECT_EQ(TextOf("RewardedClaimButton/RewardedClaimButtonText"), "CLAIM\nX3");
}

TEST_F(OfflineEarningPopUpTest, NothingIsOfferedBeforeTheMoneyLineTutorialsOrForAShortAbsence) {
  // This session ends with no tutorial step completed, so the two-hour absence that follows meets
  // the time condition but not the tutorial one.
  Launch();
  Run(1);
  Close();
  Launch(2 * kHour);
  WaitForPopUp();
  EXPECT_EQ(PopUp(), nullptr) << "tutorials not done";
  Close();

  // Now the tutorials are done and the absence is too short, so each condition is shown to block
  // the offer by itself.
  PlayFirstSession();
  Launch(3 * 60);
  WaitForPopUp();
  EXPECT_EQ(PopUp(), nullptr) << "3 minutes away";
}

// Whichever claim lands first pays once, with the offline sender, and closes the pop-up; the
// other tap, and an advert answering late, pay nothing. 600 s of income for 10 hours away at
// 1.5 and 0.25 a second: 900 and 150, three times that after the advert.
TEST_F(OfflineEarningPopUpTest, EitherClaimPaysOnceAndClosesThePopUp) {
  enum Tap { Plain, Rewarded };
  struct Case {
    const char* name;
    Tap first, second;
    bool advertAnswersAtOnce;
    double factor;
  };
  // The factor follows the claim that pays: 1 for the plain one, 3 for the advert. In the last row
  // the rewarded tap comes first but its advert has not answered, so the plain claim wins.
  const Case cases[] = {
      {"plain, then rewarded", Plain, Rewarded, true, 1},
      {"rewarded, then plain", Rewarded, Plain, true, 3},
      {"rewarded unanswered, then plain, then the advert", Rewarded, Plain, false, 1},
  };
  struct Credits {
    std::vector<AddCurrencyEvent> events;
    void On(AddCurrencyEvent& e) { events.push_back(e); }
  };
  struct Adverts {
    bool answerAtOnce = true;
    std::vector<std::string> senders;
    // Holds the advert's callback when it is not to answer at once, so the test can call it after
    // both taps.
    std::function<void()> pending;
    void On(ShowRewardedVideoEvent& e) {
      senders.push_back(e.SenderName);
      if (answerAtOnce)
        e.OnCompletedCallback();
      else
        pending = e.OnCompletedCallback;
    }
  };
  PlayFirstSession();
  double away = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The offset keeps growing because each case closes its session at the current one; 10, 20 and
    // 30 hours give every case an absence of about 10 hours. In proportion that would be 600 x 600
    // / 240 = 1500 s of income, so the 600 s paid is the ceiling.
    away += 10 * kHour;
    Launch(away);
    FixRates(1.5f, 0.25f);
    WaitForPopUp();
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(TextOf("GoldEarnText"), "<size=150%><sprite=2><size=100%>" + FloatExtentions::AbbrivateNum(150.0f));
    // Both positions are taken before the first tap, since that tap may close the pop-up and the
    // second must still land where the other button was.
    const engine::Vector2 plain = Centre("OfflineEarningPopUp/Contents/ClaimButton");
    const engine::Vector2 rewarded = Centre("OfflineEarningPopUp/Contents/RewardedClaimButton");
    Credits credits;
    Adverts adverts;
    adverts.answerAtOnce = c.advertAnswersAtOnce;
    // Registered only once the pop-up is up, so credits from starting the game are not recorded.
    // Both handlers are local to this pass of the loop and are unregistered before it ends.
    EventManager::RegisterHandler(&credits, &Credits::On);
    EventManager::RegisterHandler(&adverts, &Adverts::On);
    const double money = Balance(CurrencyType::Money), gold = Balance(CurrencyType::Gold);

    TapAt(c.first == Plain ? plain : rewarded);
    TapAt(c.second == Plain ? plain : rewarded);
    // Set only in the unanswered case: the advert finishes after the plain claim has paid and must
    // add nothing.
    if (adverts.pending) adverts.pending();
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), money + 900 * c.factor);
    EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold + 150 * c.factor);
    ASSERT_EQ(credits.events.size(), 2u) << "one credit of each currency";
    for (const AddCurrencyEvent& e : credits.events) EXPECT_EQ(e.senderType, CurrencySenderType::OfflineEarning_Popup_Earn);
    if (c.first == Rewarded) {
      // Checked first because the next line reads element 0. When the plain claim comes first, no
      // advert request is required, so none is looked for.
      ASSERT_FALSE(adverts.senders.empty());
      EXPECT_EQ(adverts.senders[0], "popup_offline_earning");
    }
    Run(1);
    EXPECT_EQ(PopUp(), nullptr) << "the claim closed it";
    EventManager::UnregisterHandler(&credits, &Credits::On);
    EventManager::UnregisterHandler(&adverts, &Adverts::On);
    Close();
  }
}

// The offer needs no advert: the plain claim stands alone in the middle while none can be served,
// and the rewarded claim comes and goes with the advert.
TEST_F(OfflineEarningPopUpTest, WithoutAnAdvertThePlainClaimStandsAlone) {
  PlayFirstSession();
  // Set before Launch, so the pop-up opens with no advert available instead of losing one later.
  adverts.ready = false;
  Launch(10 * kHour);
  FixRates(1.5f, 0.25f);
  WaitForPopUp();
  ASSERT_NE(PopUp(), nullptr) << "offered without an advert";
  const std::string plain = "OfflineEarningPopUp/Contents/ClaimButton";
  const std::string rewarded = "OfflineEarningPopUp/Contents/RewardedClaimButton";
  const float middle = Centre("OfflineEarningPopUp/Contents").x;
  EXPECT_FALSE(Shown(rewarded));
  EXPECT_NEAR(Centre(plain).x, middle, 1.0f);

  adverts.ready = true;
  // One frame is enough for the pop-up to notice the change and lay out its buttons again.
  Frames(1);
  EXPECT_TRUE(Shown(rewarded));
  EXPECT_LT(Centre(plain).x, middle - 100) << "beside the rewarded claim";
  EXPECT_GT(Centre(rewarded).x, middle + 100);

  adverts.ready = false;
  Frames(1);
  EXPECT_FALSE(Shown(rewarded)) << "gone with the advert";
  struct Adverts {
    int requests = 0;
    void On(ShowRewardedVideoEvent&) { ++requests; }
  } requests;
  EventManager::RegisterHandler(&requests, &Adverts::On);
  const double money = Balance(CurrencyType::Money);
  // The position is read again because the plain button has moved back to the middle since the
  // last check.
  TapAt(Centre(plain));
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), money + 900);
  EXPECT_EQ(requests.requests, 0);
  EventManager::UnregisterHandler(&requests, &Adverts::On);
}

TEST_F(OfflineEarningPopUpTest, WhileCryptoIsActiveTheCryptoAmountIsShownAndPaid) {
  PlayFirstSession();
  Launch();
  // Crypto is made active in a session of its own, so the next launch has to restore that state
  // from the save.
  Wallet().TurnToCrypto();
  Run(0.5);
  Close();
  Launch(5 * kHour);
  FixRates(1.5f, 0);
  WaitForPopUp();
  ASSERT_NE(PopUp(), nullptr);
  // Five hours is past the four that earn the full 600 s, and crypto is pinned at 2 x 1.5 = 3 a
  // second, which gives 1800.
  EXPECT_EQ(TextOf("ActiveCurrencyEarnText"), "<size=150%><sprite=3><size=100%>" + FloatExtentions::AbbrivateNum(1800.0f));
  const double money = Balance(CurrencyType::Money), crypto = Balance(CurrencyType::Crypto);
  PopUp()->ClaimButton();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Crypto), crypto + 1800);
  // Only the active currency is paid; the money balance must stay as it was.
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), money);
}

TEST_F(OfflineEarningPopUpTest, ARewardedClaimWithASkipTicketShowsTheTicketFeedback) {
  PlayFirstSession();
  Launch(kHour);
  WaitForPopUp();
  ASSERT_NE(PopUp(), nullptr);
  Wallet().GetSkipTicketCurrency()->AddCurrency(1, CurrencySenderType::None);
  PopUp()->RewardClaimButton();
  Frames(2);
  auto* feedback = engine::FindObjectOfType<SkipTicketConsumedFeedback>();
  ASSERT_NE(feedback, nullptr);
  // Caught partway through its life, while it is still moving; the further second takes it past
  // its fade and removal.
  Run(0.6);
  EXPECT_GT(feedback->Content()->AnchoredPosition().y, 0) << "drifting up";
  Run(1);
  EXPECT_EQ(engine::FindObjectOfType<SkipTicketConsumedFeedback>(), nullptr) << "gone once faded";
}

TEST(OfflineEarningAmounts, AmountsUnderAThousandAreTruncated) {
  struct Case {
    float in, out;
  };
  // The limit is 1000: 999.9 drops to 999 instead of rounding up, 0.4 becomes 0, and 1000.5 keeps
  // its fraction.
  for (const Case& c : {Case{12.5f, 12}, Case{999.9f, 999}, Case{0.4f, 0}, Case{1000.5f, 1000.5f}, Case{2500.75f, 2500.75f}})
    EXPECT_FLOAT_EQ(OfflineEarningPopUp::TruncateSmallAmount(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace presswork
