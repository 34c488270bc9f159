// The investor: when it is summoned, what it offers, that a tap sends it away and asks for an
// advert, and that the offer is paid only when that advert completes, played by touch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayingFixture.h"
#include "ScreenRects.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/camera/CameraSystem.h"
#include "src/automation/Finger.h"
#include "src/automation/ViewDragger.h"
#include "src/camera/CameraSequenceController.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/economy/CurrencyEvents.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/offers/investor/InvestorController.h"
#include "src/offers/investor/InvestorCursor.h"
#include "src/offers/investor/InvestorEvents.h"
#include "src/offers/investor/InvestorManager.h"
#include "src/offers/investor/InvestorOffer.h"
#include "src/offers/investor/InvestorWorldUIButton.h"
#include "src/production/MachineEvents.h"
#include "src/production/bands/BandManager.h"
#include "src/production/buttons/BandUnlockButton.h"
#include "src/progression/TutorialSystem.h"
#include "src/tutorial/MetaTutorialEvents.h"

namespace presswork {
namespace {

constexpr const char* kInvestor = "InvestorManager/Investor";
constexpr const char* kInvestorButton = "InvestorManager/Investor/InvestorWorldUIButton";
constexpr const char* kCursor = "GamePlayWindow/InvestorCursor";

// Stands in for the advert layer: every rewarded request is kept, and answered when the test
// says so, as an advert that completes (its completion and, as the editor stand-in does, its
// editor callback too) or one that fails to show.
struct AdvertDouble {
  std::vector<ShowRewardedVideoEvent> requests;
  void On(ShowRewardedVideoEvent& e) { requests.push_back(e); }
  void Complete(size_t i) {
    if (requests[i].OnCompletedCallback) requests[i].OnCompletedCallback();
    if (requests[i].OnEditorCallback) requests[i].OnEditorCallback();
  }
  void Fail(size_t i) {
    if (requests[i].OnFailedCallback) requests[i].OnFailedCallback();
  }
};

// The investor's credits: the only wallet changes with its reason.
struct Credits {
  std::vector<AddCurrencyEvent> paid;
  void On(AddCurrencyEvent& e) {
    if (e.senderType == CurrencySenderType::InvestorRewarded_Earn) paid.push_back(e);
  }
  double Of(CurrencyType type) const {
    double sum = 0;
    for (const AddCurrencyEvent& e : paid) sum += e.currencyType == type ? e.addAmount : 0;
    return sum;
  }
};

class InvestorTest : public test::PlayingTest {
 protected:
  void TearDown() override {
    if (engine_) {
      EventManager::UnregisterHandler(&adverts, &AdvertDouble::On);
      EventManager::UnregisterHandler(&credits, &Credits::On);
      EventManager::UnregisterHandler(&unlocks, &Unlocks::On);
    }
    PlayingTest::TearDown();
  }

  // On a phone-sized screen, with the advert double listening.
  void StartPlaying() {
    PlayingTest::StartPlaying(540, 960);
    EventManager::RegisterHandler(&adverts, &AdvertDouble::On);
    EventManager::RegisterHandler(&credits, &Credits::On);
    EventManager::RegisterHandler(&unlocks, &Unlocks::On);
  }

  InvestorManager& Manager() { return Part<InvestorManager>("InvestorManager"); }
  bool InvestorShown() {
    const engine::SceneObject* o = Object(kInvestor);
    return o && o->ActiveInHierarchy();
  }

  // The next print machine beyond the first press machine, unlocked by touch (its press
  // machine first when it is still closed). Money for all of it.
  void UnlockNextCountedPrintMachine() {
    Wallet().SetBalance(CurrencyType::Money, 1e15);
    for (int press = 1; press < 15; ++press) {
      const std::string pressUnlock = "PressMachines/Press" + std::to_string(press) + "Unlock/UpgradeWorldUIButton";
      if (automation::FindByPath(pressUnlock)) Touch(pressUnlock);
      for (int lane = 0; lane < 5; ++lane) {
        const std::string unlock = "PressMachine" + std::to_string(press) + "/Press" + std::to_string(press) + "Print" +
                                   std::to_string(lane) + "Unlock/UpgradeWorldUIButton";
        if (!automation::FindByPath(unlock)) continue;
        const int before = unlocks.counted;
        Touch(unlock);
        ASSERT_EQ(unlocks.counted, before + 1) << unlock << " was touched and did not open";
        return;
      }
    }
    FAIL() << "no print machine left to open";
  }

  void OpenFiveLanes() {
    Wallet().SetBalance(CurrencyType::Money, 1e15);
    for (int band = 0; band < 4; ++band) {
      Part<BandUnlockButton>("Bands/Band" + std::to_string(band) + "/Band" + std::to_string(band)).Onclick();
      Run(0.3);
    }
  }

  AdvertDouble adverts;
  Credits credits;
  // Counted print-machine unlocks (those beyond the first press machine).
  struct Unlocks {
    int counted = 0;
    void On(UnlockMachineEvent& e) { counted += e.MachineType == MachineType::Print && e.machineIndex != 0; }
  } unlocks;
};


// The player's way: the fifth counted print machine bought by touch brings the investor, the
// camera flies to it and its button shows the offer. Panned away, the HUD pointer shows and a tap
// on it brings the view back. A tap on the investor sends it away at once and asks for an
// advert; an advert that fails pays nothing. The next investor, tapped, pays its offer once when
// its advert completes, though the advert layer reports the completion twice.
TEST_F(InvestorTest, TheFifthUnlockBringsTheInvestorWhoPaysOnlyWhenItsAdvertCompletes) {
  StartPlaying();
  OpenFiveLanes();
  for (int i = 0; i < 4; ++i) UnlockNextCountedPrintMachine();
  Run(2);
  EXPECT_FALSE(Manager().IsSummoned()) << "four counted unlocks";
  EXPECT_EQ(Manager().PrintMachineCount(), 4);
  UnlockNextCountedPrintMachine();
  EXPECT_TRUE(Manager().IsSummoned()) << "the fifth summons the investor";
  Run(2);
  ASSERT_TRUE(InvestorShown());
  EXPECT_EQ(Manager().PrintMachineCount(), 0);
  // The camera rides its target at a mount; the target is what flies to the investor's point.
  const engine::Vector3 target = engine::FindObjectOfType<LevelCameraTarget>()->GetTransform().Position();
  EXPECT_NEAR(target.x, CameraSequenceController::kInvestorPoint.x, 1) << "the camera flew to the investor";
  EXPECT_NEAR(target.z, CameraSequenceController::kInvestorPoint.z, 1) << "the camera flew to the investor";

  // Its offer: a minute of income, as its button says.
  const InvestorOffer offer = Part<InvestorController>(kInvestor).Offer();
  EXPECT_GT(offer.money, 0);
  EXPECT_EQ(Part<engine::Text>(std::string(kInvestorButton) + "/ActiveCurrencyText").GetText(),
            InvestorActiveCurrencyLabel(CurrencyType::Money, offer.money));

  // Away from it, the pointer shows the way back (once what came up meanwhile is answered).
  test::AnswerInterruptions(*engine_, kFrame, "", [this] { Run(0.6); });
  for (int i = 0; i < 4; ++i) automation::Drag(*engine_, {100, 480}, {500, 480}, 10, kFrame);
  Run(0.5);
  ASSERT_TRUE(Part<InvestorCursor>(kCursor).IsShown()) << "the investor is off screen";
  Touch(std::string(kCursor) + "/ParentImage");
  Run(0.5);
  EXPECT_FALSE(Part<InvestorCursor>(kCursor).IsShown()) << "the view is back at the investor";

  std::string error;
  auto point = automation::TouchPointOf(kInvestorButton, &error);
  ASSERT_TRUE(point) << error;
  automation::Tap(*engine_, *point, kFrame);
  Run(0.2);
  EXPECT_FALSE(InvestorShown()) << "a tap sends it away at once";
  EXPECT_FALSE(Manager().IsSummoned());
  ASSERT_EQ(adverts.requests.size(), 1u);
  EXPECT_EQ(adverts.requests[0].SenderName, "button_investor");
  EXPECT_TRUE(credits.paid.empty()) << "nothing before the advert answers";
  adverts.Fail(0);
  Run(0.5);
  EXPECT_TRUE(credits.paid.empty()) << "a failed advert pays nothing";

  // The next one.
  for (int i = 0; i < 5; ++i) UnlockNextCountedPrintMachine();
  Run(2);
  ASSERT_TRUE(InvestorShown());
  const InvestorOffer second = Part<InvestorController>(kInvestor).Offer();
  point = automation::TouchPointOf(kInvestorButton, &error);
  ASSERT_TRUE(point) << error;
  automation::Tap(*engine_, *point, kFrame);
  Run(0.2);
  ASSERT_EQ(adverts.requests.size(), 2u);
  EXPECT_TRUE(credits.paid.empty());
  adverts.Complete(1);
  EXPECT_DOUBLE_EQ(credits.Of(CurrencyType::Money), second.money) << "paid once";
  EXPECT_DOUBLE_EQ(credits.Of(CurrencyType::Gold), second.gold);
}

// The interface drawn over the screen: every visible picture or text of an overlay canvas, but
// full-screen layers (the input surface, a pop-up's backdrop).
std::vector<std::pair<std::string, engine::Rect>> DrawnInterface() {
  std::vector<std::pair<std::string, engine::Rect>> drawn;
  const float width = static_cast<float>(engine::Screen::Width()), height = static_cast<float>(engine::Screen::Height());
  engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
    const auto* graphic = o.GetComponent<engine::Graphic>();
    const auto* rect = o.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::Canvas::Nearest(o);
    if (!graphic || !rect || !o.ActiveInHierarchy() || !graphic->IsEnabled() || graphic->Alpha() <= 0.01f || !canvas ||
        canvas->RootCanvas()->GetRenderMode() == engine::RenderMode::WorldSpace)
      return false;
    for (const engine::Transform* t = &o.GetTransform(); t; t = t->Parent())
      if (const auto* group = t->GetSceneObject().GetComponent<engine::CanvasGroup>(); group && group->Alpha() <= 0.01f)
        return false;
    const engine::Rect r = rect->ScreenRect();
    if (r.width >= width * 0.9f && r.height >= height * 0.9f) return false;
    drawn.emplace_back(automation::PathOf(o), r);
    return false;
  });
  return drawn;
}

// Where the camera flies, the whole of the investor's button shows and takes the touch: no HUD
// panel lies over any part of it, in any screen shape.
TEST_F(InvestorTest, AtItsViewTheWholeButtonShowsClearOfTheInterface) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{780, 1688}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    PlayingTest::StartPlaying(width, height);
    EventManager::RegisterHandler(&adverts, &AdvertDouble::On);
    EventManager::RegisterHandler(&unlocks, &Unlocks::On);
    OpenFiveLanes();
    for (int i = 0; i < 5; ++i) UnlockNextCountedPrintMachine();
    Run(2);
    test::AnswerInterruptions(*engine_, kFrame, "", [this] { Run(0.6); });
    ASSERT_TRUE(InvestorShown());
    const engine::SceneObject* button = automation::FindByPath(kInvestorButton);
    ASSERT_NE(button, nullptr);
    const std::optional<engine::Rect> rect = automation::ScreenRectOf(*button);
    ASSERT_TRUE(rect);
    for (float fx : {0.1f, 0.5f, 0.9f})
      for (float fy : {0.1f, 0.5f, 0.9f}) {
        const engine::Vector2 at{rect->x + rect->width * fx, rect->y + rect->height * fy};
        const engine::SceneObject* hit = automation::TouchTargetAt(at);
        EXPECT_TRUE(hit && hit->GetTransform().IsChildOf(button->GetTransform()))
            << "at " << fx << ", " << fy << " of the button a touch reaches "
            << (hit ? automation::PathOf(*hit) : std::string("nothing"));
      }
    for (const auto& [path, drawn] : DrawnInterface())
      EXPECT_FALSE(test::Overlap(drawn, *rect)) << path << " is drawn over the investor's button";
    EventManager::UnregisterHandler(&adverts, &AdvertDouble::On);
    EventManager::UnregisterHandler(&unlocks, &Unlocks::On);
    Close();
  }
}

// Who summons it and when: counted unlocks (not those of the first press machine) and finished
// buildings, only once the guided gold steps are done; the counts go on growing meanwhile and
// while an investor is out, and both reset on every summon.
TEST_F(InvestorTest, UnlocksAndBuildingsSummonItOnceTheGoldStepsAreDone) {
  Launch();
  Run(0.5);
  auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
  struct Step {
    const char* what;
    char action;  // p: a counted print unlock, 0: one on the first press machine, b: a building,
                  // g: the gold steps done, x: the investor leaves
    bool summoned;
    int prints, buildings;
  };
  const Step steps[] = {
      {"first unlock", 'p', false, 1, 0},
      {"the first press machine's print machine", '0', false, 1, 0},
      {"four more, the guided steps not done", 'p', false, 2, 0},
      {"", 'p', false, 3, 0},
      {"", 'p', false, 4, 0},
      {"the fifth, the guided steps not done", 'p', false, 5, 0},
      {"a building, not done", 'b', false, 5, 1},
      {"the gold steps done", 'g', false, 5, 1},
      {"the next unlock summons at once", 'p', true, 0, 0},
      {"a building while it is out", 'b', true, 0, 1},
      {"another", 'b', true, 0, 2},
      {"an unlock while it is out", 'p', true, 1, 2},
      {"it leaves", 'x', false, 1, 2},
      {"the next building summons at once", 'b', true, 0, 0},
      {"it leaves", 'x', false, 0, 0},
      {"one building", 'b', false, 0, 1},
      {"the second", 'b', true, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    switch (step.action) {
      case 'p': UnlockMachineEvent::Create(MachineType::Print, 3, 2).Send(); break;
      case '0': UnlockMachineEvent::Create(MachineType::Print, 0, 2).Send(); break;
      case 'b': BuildConstructionProductStateEvent::Create().Send(); break;
      case 'g':
        tutorial->CompletedWarehouseTutorial();
        tutorial->CompletedBuildTutorial();
        break;
      case 'x': DisableInvestorEvent::Create().Send(); break;
    }
    Frames(2);
    EXPECT_EQ(Manager().IsSummoned(), step.summoned);
    EXPECT_EQ(InvestorShown(), step.summoned) << "it shows up on the frame after its summons";
    EXPECT_EQ(Manager().PrintMachineCount(), step.prints);
    EXPECT_EQ(Manager().BuildingCount(), step.buildings);
  }
}

struct Summoned : InvestorTest {
  void Summon() {
    StartPlaying();
    for (int i = 0; i < 5; ++i) UnlockMachineEvent::Create(MachineType::Print, 1, i).Send();
    Run(2);
    ASSERT_TRUE(InvestorShown());
  }
};

// It leaves without a tap: when its time runs out, or when the currency turns (paying nothing,
// asking for nothing); and a summoned investor does not come back after a restart, while the
// counts since it are kept.
TEST_F(Summoned, ItLeavesWhenItsTimeRunsOutOrTheCurrencyTurns) {
  Summon();
  Run(55);
  EXPECT_TRUE(InvestorShown());
  Run(6);
  EXPECT_FALSE(InvestorShown()) << "60 s to tap it";
  EXPECT_FALSE(Part<InvestorCursor>(kCursor).IsShown());

  for (int i = 0; i < 5; ++i) UnlockMachineEvent::Create(MachineType::Print, 2, i).Send();
  Run(2);
  ASSERT_TRUE(InvestorShown());
  Wallet().TurnToCrypto();
  Run(1);
  EXPECT_FALSE(InvestorShown()) << "a currency turn sends it away";
  EXPECT_FALSE(Manager().IsSummoned());
  EXPECT_TRUE(adverts.requests.empty());
  EXPECT_TRUE(credits.paid.empty());

  UnlockMachineEvent::Create(MachineType::Print, 2, 0).Send();
  for (int i = 0; i < 5; ++i) UnlockMachineEvent::Create(MachineType::Print, 3, i).Send();
  EXPECT_TRUE(Manager().IsSummoned());
  UnlockMachineEvent::Create(MachineType::Print, 4, 0).Send();
  BuildConstructionProductStateEvent::Create().Send();
  Close();
  Launch();
  Run(1);
  EXPECT_FALSE(Manager().IsSummoned()) << "not after a restart";
  EXPECT_FALSE(InvestorShown());
  EXPECT_EQ(Manager().PrintMachineCount(), 2);
  EXPECT_EQ(Manager().BuildingCount(), 1);
  EXPECT_NE(Object("InvestorManager/InvestorParticle"), nullptr);
  EXPECT_TRUE(Object("InvestorManager/InvestorParticle")->ActiveSelf()) << "its effect is switched on instead";
}

// About a minute of income: the per-second estimate times the remote factor, in single
// precision, ties going to the even whole number.
TEST(InvestorOfferTest, OfferedAmountsRoundHalfToEven) {
  struct Case {
    float perSecond;
    int factor;
    double offered;
  };
  const Case cases[] = {{12.5f, 60, 750}, {0.75f, 1, 1}, {0.375f, 1, 0}, {2.5f, 1, 2}, {3.5f, 1, 4},
                        {0.0125f, 60, 1}, {0, 60, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(InvestorOfferedAmount(c.perSecond, c.factor), c.offered) << c.perSecond << " x " << c.factor;
  InvestorOffer offer{1, 2, 3, 4, 5};
  EXPECT_EQ(offer.ActiveAmount(CurrencyType::Money), 1);
  EXPECT_EQ(offer.ActiveAmount(CurrencyType::Crypto), 3);
  EXPECT_EQ(offer.ActiveAmount(CurrencyType::ThirdCurrency), 4);
  EXPECT_EQ(offer.ActiveAmount(CurrencyType::FourthCurrency), 5);
  EXPECT_EQ(InvestorActiveCurrencyLabel(CurrencyType::Crypto, 1500), "<size=150%><sprite=3><size=100%> 1.5k");
  EXPECT_EQ(InvestorGoldLabel(12), "<size=150%><sprite=2><size=100%> 12");
}

// The pointer keeps to the screen inside its margins, clear of the HUD's top panels and bottom
// buttons, wherever the investor is.
TEST(InvestorCursorTest, ThePointerStaysInsideItsBox) {
  const engine::Vector2 size{60, 60}, screen{390, 844};
  const float scale = 0.36f;
  using V = engine::Vector2;
  for (V p : {V{-500, -500}, V{5000, 5000}, V{195, -20}, V{195, 2000}, V{-30, 400}, V{200, 400}}) {
    const engine::Vector2 at = InvestorCursor::ClampedPosition(p, size, screen, scale);
    EXPECT_GE(at.x - size.x / 2, InvestorCursor::kSideMargin * scale - 1e-3f);
    EXPECT_LE(at.x + size.x / 2, screen.x - InvestorCursor::kSideMargin * scale + 1e-3f);
    EXPECT_GE(at.y - size.y / 2, InvestorCursor::kBottomMargin * scale - 1e-3f);
    EXPECT_LE(at.y + size.y / 2, screen.y - InvestorCursor::kTopMargin * scale + 1e-3f);
  }
  EXPECT_EQ(InvestorCursor::ClampedPosition({200, 400}, size, screen, scale), (engine::Vector2{200, 400}));
}

}  // namespace
}  // namespace presswork
