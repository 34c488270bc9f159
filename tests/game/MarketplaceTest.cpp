// The marketplace, played by touch: the free skip ticket offered once, when the second press
// machine opens; time wraps bought with diamonds that pay their span of income and move the
// town's building on by it; and its HUD button's place on a phone.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayingFixture.h"
#include "ScreenRects.h"
#include "engine/core/Find.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/automation/Finger.h"
#include "src/automation/ViewDragger.h"
#include "src/display/CurrencyPerSecondPanel.h"
#include "src/economy/FreeProducts.h"
#include "src/economy/OfflineEarningSystem.h"
#include "src/offers/investor/InvestorCursor.h"
#include "src/offers/marketplace/MarketplaceHomeScreenButton.h"
#include "src/offers/marketplace/MarketplacePopUp.h"
#include "src/production/BandSystem.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/TutorialSystem.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/TownTemplate.h"

namespace presswork {
namespace {

constexpr const char* kShopButton = "GamePlayWindow/MarketplaceSafeArea/MarketplaceButton";
constexpr const char* kRows = "MarketplacePopUp/Contents/Rows";
constexpr const char* kFreeTicketBuy = "MarketplacePopUp/Contents/Rows/FreeRow_free_skipt_it_1/BuyButton";
constexpr const char* kSixHoursBuy = "MarketplacePopUp/Contents/Rows/DiamondRow_time_wrap_hours_6/BuyButton";
constexpr const char* kOneDayBuy = "MarketplacePopUp/Contents/Rows/DiamondRow_time_wrap_day_1/BuyButton";

class MarketplaceTest : public test::PlayingTest {
 protected:
  // A tap on the dim background above the pop-up's panel.
  void TapBackground() {
    const engine::Vector2 point{static_cast<float>(engine::Screen::Width()) / 2,
                                static_cast<float>(engine::Screen::Height()) - 3};
    automation::Tap(*engine_, point, kFrame);
    Run(0.6);
  }

  bool ShopOpen() { return Vantor::GetSystem<PopUpSystem>()->IsVisible<MarketplacePopUp>(); }
  MarketplaceHomeScreenButton& Shop() { return Part<MarketplaceHomeScreenButton>(kShopButton); }
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    if (engine::SceneObject* rows = automation::FindByPath(kRows))
      for (engine::Transform* row : rows->GetTransform().Children()) names.push_back(row->GetSceneObject().Name());
    return names;
  }
  std::string Text(const std::string& name) {
    engine::SceneObject* o = automation::FindByPath(name);
    return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->PlainText() : std::string();
  }
};

// Before the second press machine the shop has no free row and its button no badge; the
// machine's opening brings both; claiming the ticket by touch closes the shop, adds one ticket
// and takes badge and row away for good, also when a later currency opens that machine again.
TEST_F(MarketplaceTest, TheFreeSkipTicketIsOfferedOnceWhenTheSecondPressMachineOpens) {
  StartPlaying(390, 844);
  EXPECT_FALSE(Shop().BadgeShown());
  Touch(kShopButton);
  ASSERT_TRUE(ShopOpen());
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"HeaderRow", "HeaderRow", "DiamondRow_time_wrap_hours_6",
                                                  "DiamondRow_time_wrap_day_1", "DiamondRow_time_wrap_day_7"}));
  TapBackground();
  ASSERT_FALSE(ShopOpen());

  Wallet().SetBalance(CurrencyType::Money, 1e9);
  Touch("PressMachines/Press0Unlock/UpgradeWorldUIButton");
  EXPECT_FALSE(Shop().BadgeShown()) << "the first press machine frees nothing";
  Touch("PressMachines/Press1Unlock/UpgradeWorldUIButton");
  ASSERT_TRUE(Shop().BadgeShown()) << "the second does, at once";
  // The badge bounces while the ticket waits.
  const auto* badge = Object(std::string(kShopButton) + "/Badge")->GetComponent<engine::RectTransform>();
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    lowest = std::min(lowest, badge->AnchoredPosition().y);
    highest = std::max(highest, badge->AnchoredPosition().y);
  }
  EXPECT_NEAR(highest - lowest, MarketplaceHomeScreenButton::kBadgeRise, 1);

  Touch(kShopButton);
  ASSERT_TRUE(ShopOpen());
  ASSERT_GE(RowNames().size(), 2u);
  EXPECT_EQ(RowNames()[1], "FreeRow_free_skipt_it_1") << "under its header";
  EXPECT_EQ(Text(std::string(kFreeTicketBuy) + "/Cost"), "FREE");
  const double tickets = Balance(CurrencyType::SkipTicket);
  Touch(kFreeTicketBuy);
  EXPECT_FALSE(ShopOpen()) << "claiming closes the shop";
  EXPECT_EQ(Balance(CurrencyType::SkipTicket), tickets + 1);
  EXPECT_EQ(Wallet().GetSkipTicketCurrency()->VisibleCurrency(), tickets + 1) << "and its panel shows it";
  EXPECT_FALSE(Shop().BadgeShown());
  Touch(kShopButton);
  const std::vector<std::string> rows = RowNames();
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "FreeRow_free_skipt_it_1"), 0);
  TapBackground();

  // The next currency's floor opens the second machine again: nothing more is offered.
  Wallet().TurnToCrypto();
  Run(2);
  Wallet().SetBalance(CurrencyType::Crypto, 1e9);
  Touch("PressMachines/Press0Unlock/UpgradeWorldUIButton");
  Touch("PressMachines/Press1Unlock/UpgradeWorldUIButton");
  ASSERT_TRUE(Part<PressMachineUnlockButton>("PressMachines/Press1Unlock").IsUnlocked());
  EXPECT_FALSE(Shop().BadgeShown()) << "once per install";
  EXPECT_EQ(FreeProducts::MarketplaceItemAvailability(FreeProducts::SKIP_TICKET_1_SAVE_KEY), FreeProducts::kClaimed);
  EXPECT_EQ(Balance(CurrencyType::SkipTicket), tickets + 1);
}

// A 6-hour wrap bought by touch with exactly its price in diamonds pays six hours of Money and
// Gold at the per-second estimate, and the town's building under construction, with five
// minutes or less to go, is finished by it. Short of diamonds, a toast says so and nothing
// changes.
TEST_F(MarketplaceTest, ASixHourWrapPaysSixHoursAndMovesTheTownsBuildingOnBySixHours) {
  StartPlaying(540, 960);
  // The money line up to the worker area, then the first house under construction.
  Touch("PressMachines/Press0Unlock/UpgradeWorldUIButton");
  Wallet().SetBalance(CurrencyType::Money, 1e9);
  for (int band = 0; band < 4; ++band) {
    const std::string name = "Band" + std::to_string(band);
    Touch("Bands/" + name + "/" + name + "/UpgradeWorldUIButton");
  }
  for (int lane = 1; lane < 5; ++lane)
    Touch("PressMachines/PressMachine0/Press0Print" + std::to_string(lane) + "Unlock/UpgradeWorldUIButton");
  const TownRoot::Parts& town = engine::FindObjectOfType<TownRoot>()->GetParts();
  Wallet().SetBalance(CurrencyType::Gold, 100);
  // Bought as a player buys them, by touch on the town's buttons.
  Touch("MoneyTown/WorkerArea/UnlockButton/UpgradeWorldUIButton");
  Run(1);
  LivingTownBuilding& house = *town.buildings.front();
  Touch("MoneyTown/Buildings/" + house.GetSceneObject().Name() + "/UnlockButton/UpgradeWorldUIButton");
  for (int i = 0; i < 300 && !house.HasWorker(); ++i) Run(1);
  ASSERT_EQ(house.State(), ConstructionState::UnderConstruction);
  ASSERT_TRUE(house.HasWorker());

  // The estimate held still at known rates.
  Part<CurrencyPerSecondPanel>("Factory").SetEnabled(false);
  auto* offline = Vantor::GetSystem<OfflineEarningSystem>();
  offline->SetCurrecyMoneySecondsValue(1000);
  offline->SetCurrecyGoldSecondsValue(2);
  Wallet().SetBalance(CurrencyType::Diamond, 29);

  Touch(kShopButton);
  ASSERT_TRUE(ShopOpen());
  EXPECT_EQ(Text(std::string(kOneDayBuy) + "/Cost"), "30");
  const double money = Balance(CurrencyType::Money), gold = Balance(CurrencyType::Gold);
  Touch(kOneDayBuy);
  EXPECT_TRUE(ShopOpen()) << "29 diamonds do not buy a day";
  EXPECT_EQ(Text("ToastMessageWindow/TextPanel/ToastText"),
            DiamondMarketplaceContentItemView::kNotEnoughDiamondsMessage);
  EXPECT_EQ(Balance(CurrencyType::Diamond), 29);
  EXPECT_EQ(house.State(), ConstructionState::UnderConstruction);

  Wallet().SetBalance(CurrencyType::Diamond, 10);
  Touch(kSixHoursBuy);
  EXPECT_FALSE(ShopOpen());
  EXPECT_EQ(Balance(CurrencyType::Diamond), 0) << "its price, all there was";
  const double hours6 = 6 * 3600;
  // Production goes on over the touch's frames: at most a second of the real floor's income.
  EXPECT_GE(Balance(CurrencyType::Money) - money, hours6 * 1000);
  EXPECT_LT(Balance(CurrencyType::Money) - money, hours6 * 1000 + 1000);
  EXPECT_NEAR(Balance(CurrencyType::Gold) - gold, hours6 * 2, 1);
  EXPECT_EQ(house.State(), ConstructionState::ConstructionComplete) << "six hours on, its build is over";
}

struct Box {
  std::string name;
  engine::Rect r;
};

using test::Overlap;

// On every screen shape the shop's button and the investor's pointer are at least 44 x 44 points
// (a 390 x 844 phone's points), whole on the screen and clear of the other HUD items, wherever
// the pointer is clamped to; the shop's rows all show, each buy button as large.
TEST_F(MarketplaceTest, TheShopButtonAndTheInvestorPointerKeepClearOfTheHud) {
  for (const auto& size : {std::pair{390, 844}, std::pair{540, 960}, std::pair{960, 540}, std::pair{1080, 1920}}) {
    const int width = size.first, height = size.second;
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Close();
    StartPlaying(width, height);
    const float points = static_cast<float>(width) / 390.0f;  // pixels per point of the 390-wide phone
    const float minSide = 44 * std::min(1.0f, points);
    std::vector<Box> hud;
    for (const char* path : {"GamePlayWindow/MenuUpgradeSafeArea/MenuUpgradeButton", "GamePlayWindow/LevelLabel/LevelText",
                             "GamePlayWindow/CurrencyPerSecondPanel/CurrencyPerSecondText"})
      hud.push_back({path, Object(path)->GetComponent<engine::RectTransform>()->ScreenRect()});
    for (engine::Transform* panel : Object("GamePlayWindow/CurrencyPanels")->GetTransform().Children())
      hud.push_back({panel->GetSceneObject().Name(),
                     panel->GetSceneObject().GetComponent<engine::RectTransform>()->ScreenRect()});
    const engine::Rect shop = Object(kShopButton)->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(std::min(shop.width, shop.height), minSide);
    EXPECT_TRUE(shop.XMin() >= 0 && shop.YMin() >= 0 && shop.XMax() <= width && shop.YMax() <= height);
    for (const Box& b : hud) EXPECT_FALSE(Overlap(shop, b.r)) << "the shop button covers " << b.name;

    // The pointer at the far ends of its box.
    hud.push_back({"MarketplaceButton", shop});
    const auto* cursor = Object("GamePlayWindow/InvestorCursor")->GetComponent<engine::RectTransform>();
    const float scale = cursor->RootCanvas()->ScaleFactor();
    const engine::Vector2 pointer = cursor->SizeDelta() * scale;
    EXPECT_GE(std::min(pointer.x, pointer.y), minSide);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (engine::Vector2 far : {engine::Vector2{-1e4f, -1e4f}, {1e4f, -1e4f}, {-1e4f, 1e4f}, {1e4f, 1e4f},
                                {w / 2, -1e4f}, {w / 2, 1e4f}, {-1e4f, h / 2}, {1e4f, h / 2}}) {
      const engine::Vector2 at = InvestorCursor::ClampedPosition(far, pointer, {w, h}, scale);
      const engine::Rect r{at.x - pointer.x / 2, at.y - pointer.y / 2, pointer.x, pointer.y};
      EXPECT_TRUE(r.XMin() >= 0 && r.YMin() >= 0 && r.XMax() <= w && r.YMax() <= h) << far.x << "," << far.y;
      for (const Box& b : hud)
        EXPECT_FALSE(Overlap(r, b.r)) << "the pointer at " << at.x << "," << at.y << " covers " << b.name;
    }

    Touch(kShopButton);
    ASSERT_TRUE(ShopOpen());
    int buttons = 0;
    for (const std::string& row : RowNames()) {
      engine::SceneObject* buy = automation::FindByPath(std::string(kRows) + "/" + row + "/BuyButton");
      if (!buy) continue;
      ++buttons;
      const engine::Rect r = buy->GetComponent<engine::RectTransform>()->ScreenRect();
      EXPECT_GE(std::min(r.width, r.height), minSide) << row;
      std::string error;
      EXPECT_TRUE(automation::TouchPointOf(*buy, row, &error)) << error;
    }
    EXPECT_EQ(buttons, 3);
  }
}

}  // namespace
}  // namespace presswork
