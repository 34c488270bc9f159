/*
 * Checks that a time wrap pays the income of the skipped span at once, while the display catches
 * up over the following frames. The fixture starts the whole game from its first scene and then
 * stops two things that could move the numbers by themselves, so a balance read before the wrap
 * can be compared exactly with one read after it. Tests set the per-second rates, call the handler
 * and follow three results: the wallet balance, the icons under the currency panels and the
 * announced event. The last test uses the same fixture for the skip-ticket indicator, whose alpha
 * follows the ticket balance.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "ConsentedGame.h"
#include "FactoryFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/FrameworkWindows.h"
#include "src/app/windows/StaticMainCanvas.h"
#include "src/game/WindowTemplates.h"
#include "src/display/CurrencyDisplayEvents.h"
#include "src/display/CurrencyPanelHandler.h"
#include "src/display/CurrencyParticleFlow.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/display/HudPanels.h"
#include "src/display/SkipTicketRewardedIndicator.h"
#include "src/display/TimeWrapHandler.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/production/BandSystem.h"

namespace presswork {
namespace {

using std::chrono::hours;

// The whole game with the currency panels on the gameplay window and the estimate held still.
class TimeWrapTest : public test::FactoryTest {
 protected:
  // The systems come up with the scene, so it must be loaded and run before GetSystem and
  // StartGame are used. The spawn value is zeroed and the per-second panel disabled last, after
  // the started game has run for half a second.
  void Launch() {
    engine_ = std::make_unique<engine::Engine>();
    engine_->GetPlatform().SetPersistentDataPath(folder);
    // The gameplay window carries the currency display.
    engine_->Scenes().SetBuildList(test::ConsentedGameBuildList(data));
    engine_->Scenes().LoadScene(0);
    Run(0.5);
    Vantor::GetSystem<GameStateSystem>()->StartGame();
    Run(0.5);
    Vantor::GetSystem<BandSystem>()->MoneySpawnValue = 0;
    Part<CurrencyPerSecondPanel>("Factory").SetEnabled(false);
  }
  // Rates are per second, and they replace whatever the offline system held before.
  void SetRates(float money, float gold) {
    OfflineEarningSystem* offline = Vantor::GetSystem<OfflineEarningSystem>();
    offline->SetCurrecyMoneySecondsValue(money);
    offline->SetCurrecyGoldSecondsValue(gold);
  }
  CurrencyPanelHandler& Panel(const char* name) { return Part<CurrencyPanelHandler>(std::string("GamePlayWindow/CurrencyPanels/") + name); }
  // The flying icons under a panel, by their positions.
  std::vector<engine::Vector3> Icons(const char* name) {
    // Child order is kept, so index 0 is the first icon under the panel. Children with other
    // names, which are the panel's own parts, are skipped.
    std::vector<engine::Vector3> out;
    for (engine::Transform* child : Panel(name).GetTransform().Children())
      if (child->GetSceneObject().Name() == CurrencyParticleFlow::kIconName) out.push_back(child->Position());
    return out;
  }

  // Keeps each announced span in order, so a test can check both the number of events and their
  // length.
  struct Used {
    std::vector<std::chrono::seconds> spans;
    void On(TimeWrapUsedEvent& e) { spans.push_back(e.TimeSpan); }
  } used;
};

TEST_F(TimeWrapTest, SixHoursCreditMoneyAndGoldAtTheirRatesFlyingFromEitherSideOfTheCanvas) {
  Launch();
  SetRates(2.5f, 0.5f);
  EventManager::RegisterHandler(&used, &Used::On);
  // Read before the wrap, because the expected values are differences from these.
  const double money = Balance(CurrencyType::Money), gold = Balance(CurrencyType::Gold);
  const double shownMoney = Panel("MoneyPanel").ShownCurrency();
  TimeWrapHandler handler;
  const engine::Vector3 centre = handler.UseTimeWrap(hours(6));
  // Six hours are 21600 seconds: 21600 * 2.5 = 54000 money and 21600 * 0.5 = 10800 gold. The
  // wallet has both before any frame runs.
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), money + 54000);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold + 10800);
  ASSERT_EQ(used.spans.size(), 1u);
  EXPECT_EQ(used.spans[0], hours(6));

  // Taken before the next frame, while the icons are still where they were sent from.
  const auto moneyIcons = Icons("MoneyPanel"), goldIcons = Icons("GoldPanel");
  ASSERT_EQ(moneyIcons.size(), 10u);
  ASSERT_EQ(goldIcons.size(), 10u);
  EXPECT_NEAR(moneyIcons[0].x, centre.x + TimeWrapHandler::kSenderOffset, 1e-3);
  EXPECT_NEAR(goldIcons[0].x, centre.x - TimeWrapHandler::kSenderOffset, 1e-3);
  // The wallet has already been paid here, but the panel still shows the old amount until the
  // icons have landed.
  EXPECT_DOUBLE_EQ(Panel("MoneyPanel").ShownCurrency(), shownMoney);
  Run(0.8);
  EXPECT_DOUBLE_EQ(Panel("MoneyPanel").ShownCurrency(), shownMoney + 54000);
  EXPECT_TRUE(Panel("GoldPanel").IsShown()) << "the landed gold reveals its panel";
  // The handler points at a member of the fixture, so it must be removed before the fixture is
  // destroyed.
  EventManager::UnregisterHandler(&used, &Used::On);
}

TEST_F(TimeWrapTest, WithNoIncomeAWrapAddsNothingButIsStillAnnounced) {
  Launch();
  SetRates(0, 0);
  EventManager::RegisterHandler(&used, &Used::On);
  const double money = Balance(CurrencyType::Money), gold = Balance(CurrencyType::Gold);
  TimeWrapHandler().UseTimeWrap(hours(24 * 7));
  // A second of frames gives a late credit the time to show up before the balances are compared.
  Run(1);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Money), money);
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold);
  EXPECT_EQ(used.spans, (std::vector<std::chrono::seconds>{hours(24 * 7)}));
  EventManager::UnregisterHandler(&used, &Used::On);
}

TEST_F(TimeWrapTest, TheSkipTicketIndicatorFollowsTheTicketBalance) {
  Launch();
  engine::SceneObject& button = engine::SceneObject::Create("RewardedButton", &Object("GamePlayWindow")->GetTransform());
  SkipTicketRewardedIndicator& indicator = AddSkipTicketIndicator(button);
  // One frame lets the new component start with a ticket balance of zero, which hides it.
  Frames(1);
  auto* group = indicator.GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(group->Alpha(), 0);
  CurrencyData* tickets = Wallet().GetSkipTicketCurrency();
  // No frame runs between the credit and the check, so the alpha has to change within the
  // AddCurrency call.
  tickets->AddCurrency(2, CurrencySenderType::None);
  EXPECT_EQ(group->Alpha(), 1) << "visible the moment a ticket is credited";
  // Going from 2 to 1 keeps it visible; only the step from 1 to 0 hides it.
  tickets->AddCurrency(-1, CurrencySenderType::None);
  EXPECT_EQ(group->Alpha(), 1);
  tickets->AddCurrency(-1, CurrencySenderType::None);
  EXPECT_EQ(group->Alpha(), 0) << "hidden when the last one is spent";

  // Switched off, it stops listening; switched on again, it reads the balance afresh.
  button.SetActive(false);
  // This credit happens while the button is inactive, so the alpha of 1 below must come from
  // reading the balance on activation.
  tickets->AddCurrency(1, CurrencySenderType::None);
  button.SetActive(true);
  EXPECT_EQ(group->Alpha(), 1);
}

}  // namespace
}  // namespace presswork
