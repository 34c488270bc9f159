/*
 * Checks the guided hand by sending gameplay events and then comparing its target, the tutorial
 * progress, the gold balance and the ordered list of camera requests it made. The first fixture
 * runs the factory level, attaches a hand to a canvas of its own and walks it through the money
 * line, the warehouse sites and the town. A recorder subscribed to the event bus logs the
 * requests, and each check drains that log, so the order of sends, waits and checks is part of
 * what is tested. The second fixture loads a small scene holding only the window, pop-up and
 * hand-tutorial systems, and follows hand windows through appearing, looping, dismissal and
 * pooling.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestFolder.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../engine/EngineFixture.h"
#include "FactoryFixture.h"
#include "src/automation/Interactive.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputEvents.h"
#include "src/app/handtutorial/EightSlideHandTutorial.h"
#include "src/app/handtutorial/HandAnimator.h"
#include "src/app/handtutorial/HandTutorialTemplates.h"
#include "src/app/handtutorial/SwipeHandTutorial.h"
#include "src/app/handtutorial/TapHandTutorial.h"
#include "src/app/handtutorial/TutorialEvents.h"
#include "src/app/handtutorial/TutorialSystem.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/game/WindowTemplates.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/progression/MetaEvents.h"
#include "src/production/MachineEvents.h"
#include "src/camera/CameraControlEvents.h"
#include "src/tutorial/MetaTutorialEvents.h"
#include "src/tutorial/TutorialHandElement.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

using engine::SceneObject;
using engine::Vector3;

// The %g format keeps six significant digits and drops trailing zeros, so {91, 33, 19} becomes
// "91,33,19". Expected strings must be written in that form. Three such numbers and two commas fit
// well within 64 characters.
std::string Point(Vector3 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g,%g,%g", v.x, v.y, v.z);
  return buf;
}

// What the guided hand asks of the camera and the warehouse, in order. "camera" moves are
// animated, "camera!" ones instant.
struct Requests {
  // Handlers are bound to this object's address, so it must stay where it was built until the
  // destructor unregisters it. Requests sent before construction are not logged, which is why some
  // tests build it before the hand and others only after the hand's first frame.
  Requests() {
    EventManager::RegisterHandler(this, &Requests::OnInput);
    EventManager::RegisterHandler(this, &Requests::OnCamera);
    EventManager::RegisterHandler(this, &Requests::OnHighlight);
  }
  ~Requests() {
    EventManager::UnregisterHandler(this, &Requests::OnInput);
    EventManager::UnregisterHandler(this, &Requests::OnCamera);
    EventManager::UnregisterHandler(this, &Requests::OnHighlight);
  }
  void OnInput(ToggleCameraInputEvent& e) { log.push_back(e.IsEnabled ? "input on" : "input off"); }
  // The log holds a rounded text form, while last keeps the exact vector for checks that compare
  // with a tolerance.
  void OnCamera(SetCameraPositionEvent& e) {
    log.push_back((e.Instant ? "camera! " : "camera ") + Point(e.Position));
    last = e.Position;
  }
  void OnHighlight(WarehouseHighlightEvent&) { log.push_back("highlight"); }
  // Empties the log as it returns it, so each check sees only what was requested since the
  // previous call. Two calls in a row without a request between them give an empty second list.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  std::vector<std::string> log;
  Vector3 last;
};

// A town building whose answers are plain fields, so a test can set any state without the real
// construction flow. The transforms are borrowed from scene objects and stay null unless the test
// sets them.
struct FakeBuilding final : ILivingTownBuilding {
  ConstructionState TownBuildingState() const override { return state; }
  std::string_view TownBuildingId() const override { return id; }
  bool IsEarningBuilding() const override { return earning; }
  engine::Transform* CameraZoomPoint() const override { return zoom; }
  engine::Transform* EarningClaimButtonPoint() const override { return claim; }
  engine::Transform* FirstBusyWorker() const override { return worker; }
  // The state is stored before the event goes out, because handlers receive this building and can
  // ask it for its state while the event is being sent.
  void Enter(ConstructionState s) {
    state = s;
    LivingTownBuildingStateChangedEvent::Create(this).Send();
  }
  ConstructionState state = ConstructionState::Locked;
  std::string id;
  bool earning = false;
  engine::Transform* zoom = nullptr;
  engine::Transform* claim = nullptr;
  engine::Transform* worker = nullptr;
};

// Fixture for the hand in the running level. A test normally calls Launch, then optionally
// CompleteMoneyLine, then AddHand and one frame, since the hand picks its first step from the
// progress it finds when it starts.
class TutorialHandTest : public test::FactoryTest {
 protected:
  brimlow::TutorialSystem& Tutorial() { return *Vantor::GetSystem<brimlow::TutorialSystem>(); }

  // The game up with its loading screen gone: the hand holds the camera only over a target a
  // touch can reach, and the loading screen takes every touch while it shows.
  void Launch() {
    FactoryTest::Launch();
    // Waits at most 600 frames, so a level that never accepts touches ends in a failed assertion
    // instead of an endless loop.
    for (int i = 0; i < 600 && !automation::LevelTakesTouches(); ++i) Frames(1);
    // A fatal assertion in a helper leaves only the helper; the calling test goes on to its next
    // line.
    ASSERT_TRUE(automation::LevelTakesTouches());
    // Finished buildings also summon the investor, whose camera look is not the hand's.
    if (SceneObject* investor = Object("InvestorManager")) investor->SetActive(false);
  }

  // The hand on an overlay canvas, where world positions are screen pixels, told the floor's
  // money-line buttons and three meta points on the floor where the authored meta views look
  // (the warehouse view at the first, the build view at the other two); it starts on the next
  // frame.
  TutorialHandElement& AddHand() {
    // The canvas is kept in a member because AddCover later parents its element to it. The name
    // also matters: the town test finds the hand's text by the path "TestInterface/TutorialText".
    SceneObject& canvas = SceneObject::Create("TestInterface");
    engine::RectTransform::Ensure(canvas);
    canvas.AddComponent<engine::Canvas>(engine::RenderMode::ScreenSpaceOverlay);
    interface = &canvas;
    TutorialHandElement& hand = AddTutorialHand(canvas);
    SceneObject* factory = Object("World/Factory");
    EXPECT_NE(factory, nullptr);
    buttons = FindMoneyLineButtons(factory->GetTransform());
    EXPECT_TRUE(buttons.pressMachine && buttons.printArm && buttons.band) << "the floor names its buttons";
    // The buttons are handed over before the first frame, so they are already known when the hand
    // chooses its starting target.
    hand.SetMoneyLineButtons(buttons.pressMachine, buttons.printArm, buttons.band);
    const Vector3 points[] = {{34, 0, 20}, {35, 0, 37}, {35, 0, 38}};
    for (int i = 0; i < 3; ++i) {
      SceneObject& p = SceneObject::Create("MetaPoint" + std::to_string(i));
      p.GetTransform().SetPosition(points[i]);
      metaPoints.push_back(&p.GetTransform());
    }
    // The callback returns the current list of transforms, not fixed positions, so a test can move
    // a point after this call and the hand works with the new place.
    hand.SetMetaHandTransforms([this] { return metaPoints; });
    return hand;
  }
  // Marks the three steps done directly, without sending purchase events. Called before AddHand,
  // it lets the hand start with no money-line target and no camera request, as the "money line
  // done" case shows.
  void CompleteMoneyLine() {
    Tutorial().CompletedPressMachineTutorial();
    Tutorial().CompletedPrintMachineTutorial();
    Tutorial().CompletedBandTutorial();
  }

  // A full-screen element that takes touches, as a pop-up's backdrop does, on the hand's canvas.
  SceneObject& AddCover() {
    SceneObject& cover = SceneObject::Create("Cover", &interface->GetTransform());
    auto& rect = engine::RectTransform::Ensure(cover);
    // Anchors from corner to corner with a zero size delta stretch the element over the whole
    // parent, whatever the screen size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    cover.AddComponent<engine::Image>().SetRaycastTarget(true);
    return cover;
  }

  MoneyLineButtons buttons;
  std::vector<engine::Transform*> metaPoints;
  SceneObject* interface = nullptr;
};

// Walks the whole money line in one run: press, print, band, then the camera's trip to the
// warehouse and back. Finishes by repeating purchases to show that the sequence runs once.
TEST_F(TutorialHandTest, MoneyLinePointsAtPressPrintBandThenShowsTheWarehouse) {
  Launch();
  // Built before the hand so that the hold on its first frame is logged.
  Requests requests;
  TutorialHandElement& hand = AddHand();
  Frames(1);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input off"}));
  ASSERT_EQ(hand.Target(), buttons.pressMachine);
  EXPECT_TRUE(hand.IsHandShown());
  // The hand sits where the main camera sees its target.
  const Vector3 seen = Vantor::GetSystem<CameraSystem>()->MainCamera()->WorldToScreenPoint(buttons.pressMachine->Position());
  const Vector3 at = hand.GetTransform().Position();
  // Half a pixel of tolerance absorbs rounding in the projection. The depth is left out because
  // only the place on the screen matters.
  EXPECT_NEAR(at.x, seen.x, 0.5f);
  EXPECT_NEAR(at.y, seen.y, 0.5f);

  // Neither event matches the press step: the first has the right type but index 1, the second has
  // index 0 but the wrong type.
  UnlockMachineEvent::Create(MachineType::Press, 1, -1).Send();
  UnlockMachineEvent::Create(MachineType::Print, 0, 0).Send();
  EXPECT_FALSE(Tutorial().ShowPressMachineTutorial()) << "only the first press machine is the press step";
  UnlockMachineEvent::Create(MachineType::Press, 0, -1).Send();
  // Despite its name, this getter turns true once the step has been completed, not while it is
  // due.
  EXPECT_TRUE(Tutorial().ShowPressMachineTutorial());
  EXPECT_EQ(hand.Target(), buttons.printArm);
  EXPECT_TRUE(requests.Take().empty()) << "the print arm is in view beside the press machine";
  PrintMachineUpgradeEvent::Create().Send();
  EXPECT_EQ(hand.Target(), buttons.band);
  // The band button stands beside the tall screen's view: the camera goes to frame it (its target
  // stands off the button along the lanes by the camera's mount), and holds on through the glide.
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 15.5798,17.0977,9.6"}));
  // Long enough for the glide to end. An empty log here means the hold was neither dropped nor
  // taken again on the way.
  Run(1.5);
  EXPECT_TRUE(requests.Take().empty());
  EXPECT_TRUE(hand.HoldsCamera());
  BandUnlockEvent::Create().Send();
  EXPECT_TRUE(Tutorial().GetCompletedMoneyTutorial());
  EXPECT_EQ(hand.Target(), nullptr);
  EXPECT_FALSE(hand.IsHandShown());
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 91,33,19"}));
  // Stops just past the 1.5 s mark, so the highlight is seen alone, before the camera's return is
  // requested.
  Run(1.6);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"highlight"})) << "the warehouse is highlighted after 1.5 s";
  Run(4);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 22,21,19", "input on"}));

  // Done: later purchases leave the hand and the camera alone.
  UnlockMachineEvent::Create(MachineType::Press, 0, -1).Send();
  BandUnlockEvent::Create().Send();
  Run(6);
  EXPECT_TRUE(requests.Take().empty());
  EXPECT_FALSE(hand.IsHandShown());
}

// Runs the start-up choices as a table: which steps are done before the hand exists, and which
// event arrives after its first frame.
TEST_F(TutorialHandTest, StartAndStepGates) {
  struct Case {
    const char* name;
    bool press, print, band;  // steps done before the hand starts
    const char* event;        // then sent, or null
    const char* target;       // "press", "print", "band" or "none"
    // The camera requests once the camera has settled; the band button is out of the tall
    // screen's view from where the game starts, so the camera goes to it before holding.
    std::vector<std::string> requests;
  };
  // The same framing position as in the money-line test. Its place in the expected list tells the
  // cases apart: starting at the band requests the move first and holds later, while starting at
  // the press holds first and then moves.
  const std::string toBand = "camera 15.5798,17.0977,9.6";
  const Case cases[] = {
      {"fresh", false, false, false, nullptr, "press", {"input off"}},
      {"press done", true, false, false, nullptr, "print", {"input off"}},
      {"print done before press", false, true, false, nullptr, "band", {toBand, "input off"}},
      {"money line done", true, true, true, nullptr, "none", {}},
      // The print upgrade ahead of the press step completes it and sends the hand to the band.
      {"print upgrade first", false, false, false, "print", "band", {"input off", toBand}},
      // ...and the press step then does not pull it back to the print arm, nor send the camera again.
      {"press after print", false, true, false, "press", "band", {toBand, "input off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game is closed before its folder is deleted and launched again afterwards, so no case
    // inherits the progress files of the one before.
    Close();
    std::filesystem::remove_all(folder);
    Launch();
    // Progress is set before AddHand, because these flags describe what the hand finds when it
    // starts.
    if (c.press) Tutorial().CompletedPressMachineTutorial();
    if (c.print) Tutorial().CompletedPrintMachineTutorial();
    if (c.band) Tutorial().CompletedBandTutorial();
    // Declared inside the loop, so each case has an empty log and the handlers are unregistered
    // before the next case closes the game.
    Requests requests;
    TutorialHandElement& hand = AddHand();
    Frames(1);
    if (c.event && std::string(c.event) == "print") PrintMachineUpgradeEvent::Create().Send();
    if (c.event && std::string(c.event) == "press") UnlockMachineEvent::Create(MachineType::Press, 0, -1).Send();
    const std::string target = std::string(c.target);
    // The pointers are read after AddHand, which looks the buttons up again in the newly launched
    // level. The "none" case falls through to null.
    engine::Transform* expected = target == "press"   ? buttons.pressMachine
                                  : target == "print" ? buttons.printArm
                                  : target == "band"  ? buttons.band
                                                      : nullptr;
    EXPECT_EQ(hand.Target(), expected);
    EXPECT_EQ(hand.IsHandShown(), expected != nullptr);
    Run(1.5);
    EXPECT_EQ(requests.Take(), c.requests);
    EXPECT_EQ(hand.HoldsCamera(), expected != nullptr);
    // The two flags are independent: finishing the print step moves the hand past the press step
    // without marking the press step done.
    if (c.event && std::string(c.event) == "print") {
      EXPECT_TRUE(Tutorial().ShowPrintMachineTutorial());
      EXPECT_FALSE(Tutorial().ShowPressMachineTutorial());
    }
  }
}

// The target is chosen even when it is covered; only the camera hold depends on whether a touch
// can reach it. The cover is switched off and on to see the hold taken and then released.
TEST_F(TutorialHandTest, HoldsTheCameraOnlyWhileAFingerCanReachTheTarget) {
  Launch();
  Requests requests;
  TutorialHandElement& hand = AddHand();
  // Added before the first frame, so the hand never sees its target uncovered at the start.
  SceneObject& cover = AddCover();
  Frames(1);
  ASSERT_EQ(hand.Target(), buttons.pressMachine);
  EXPECT_TRUE(requests.Take().empty()) << "a button under an interface element cannot be tapped: no hold";
  cover.SetActive(false);
  Frames(1);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input off"}));
  cover.SetActive(true);
  Frames(1);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input on"})) << "something came over the button";
  EXPECT_FALSE(hand.HoldsCamera());
}

// A target out of reach of every permitted view must not lock the player's camera: the hand still
// points at it, but never takes the hold.
TEST_F(TutorialHandTest, ASiteNoViewCanShowLeavesTheCameraFree) {
  Launch();
  CompleteMoneyLine();
  TutorialHandElement& hand = AddHand();
  Frames(1);
  Requests requests;
  // Far beyond the end of the floor, where the camera's area does not reach.
  metaPoints[0]->SetPosition({34, 0, 400});
  EnableLivingTownWorkerAreaOpenEvent::Create().Send();
  EXPECT_EQ(hand.Target(), metaPoints[0]);
  Run(2);
  EXPECT_FALSE(hand.HoldsCamera());
  // Looks only for a hold and reads the log without draining it, since a camera move towards the
  // site is acceptable here.
  EXPECT_EQ(std::count(requests.log.begin(), requests.log.end(), "input off"), 0) << "the player may drag the view";
  EXPECT_TRUE(engine::FindObjectOfType<LevelCameraTarget>()->AllowMovement());
}

// Covers the warehouse offer, its reward and the two sites that follow, including layer creation
// arriving again in the middle of each step.
TEST_F(TutorialHandTest, WarehouseSequenceCreditsTwentyGoldAndGuidesBothSites) {
  Launch();
  CompleteMoneyLine();
  TutorialHandElement& hand = AddHand();
  Frames(1);
  Requests requests;
  // Rewards are checked against this starting balance, so the test does not depend on how much
  // gold a new game gives.
  const double gold = Balance(CurrencyType::Gold);

  MetaCreatedEvent::Create(nullptr).Send();
  EXPECT_TRUE(requests.Take().empty()) << "the meta steps start with the warehouse building's offer";

  EnableWareHouseConstructionEvent::Create().Send();
  EXPECT_TRUE(Tutorial().StartGoldTutorial());
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold + 20);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 85,33,20"}));
  EXPECT_EQ(hand.Target(), metaPoints[0]);
  Run(1.5);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input off"})) << "held once the site is in reach";

  // A relaunch mid-way: the layer's creation takes the camera back to the open step.
  MetaCreatedEvent::Create(nullptr).Send();
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 85,33,20"}));

  WarehouseProductStateEvent::Create().Send();
  EXPECT_TRUE(Tutorial().ShowWarehouseTutorial());
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 55,24,37"}));
  EXPECT_EQ(hand.Target(), metaPoints[1]);
  MetaCreatedEvent::Create(nullptr).Send();
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 55,24,37"}));
  Run(1.5);
  EXPECT_TRUE(requests.Take().empty()) << "held on through the glide to the next site";
  EXPECT_TRUE(hand.HoldsCamera());

  BuildConstructionProductStateEvent::Create().Send();
  EXPECT_TRUE(Tutorial().GetCompletedGoldTutorial());
  EXPECT_FALSE(hand.IsHandShown());
  EXPECT_TRUE(requests.Take().empty());
  // The move is delayed after the last step: the log is empty right after the event and holds the
  // request 1.1 s later. The hold is released only after that move.
  Run(1.1);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 70,33,36"}));
  Run(2);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input on"}));

  // Done: only the warehouse building's offer still answers, and pays again.
  WarehouseProductStateEvent::Create().Send();
  MetaCreatedEvent::Create(nullptr).Send();
  BuildConstructionProductStateEvent::Create().Send();
  Run(4);
  EXPECT_TRUE(requests.Take().empty());
  EnableWareHouseConstructionEvent::Create().Send();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold + 40);
  // The hand points at the next site, which the offer's own view misses: the camera frames it
  // (from the far end of the area, backed out high enough to see that far past the lanes).
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 62,70,38.6"}));
  Run(1.5);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input off"}));
}

// Follows the town steps in order: two sites, a worker tracked by the camera, a population claim
// and an earnings claim. Each claim must end only the step that waits for it.
TEST_F(TutorialHandTest, TownSequenceFollowsTheWorkerAndWaitsForBothClaims) {
  Launch();
  CompleteMoneyLine();
  TutorialHandElement& hand = AddHand();
  Frames(1);
  Requests requests;
  const double gold = Balance(CurrencyType::Gold);

  EnableLivingTownWorkerAreaOpenEvent::Create().Send();
  EXPECT_TRUE(Tutorial().StartGoldTutorial());
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 85,33,20"}));
  EXPECT_EQ(hand.Target(), metaPoints[0]);
  Run(1.5);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input off"}));
  EnableLivingTownCityConstructionEvent::Create().Send();
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold + 2) << "one gold for each of the two town steps";
  EXPECT_TRUE(Tutorial().ShowWarehouseTutorial());
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 55,24,37"}));
  EXPECT_EQ(hand.Target(), metaPoints[1]);

  SceneObject& worker = SceneObject::Create("Worker");
  worker.GetTransform().SetPosition({10, 0, 10});
  FakeBuilding other;
  // The id "10" begins with "1", so matching on the start of the id instead of the whole id would
  // wrongly accept this building.
  other.id = "10";
  other.worker = &worker.GetTransform();
  other.Enter(ConstructionState::UnderConstruction);
  EXPECT_TRUE(requests.Take().empty()) << "only the first building is the build step";
  EXPECT_FALSE(Tutorial().ShowBuildTutorial());

  FakeBuilding first;
  first.id = "1";
  first.worker = &worker.GetTransform();
  first.Enter(ConstructionState::UnderConstruction);
  EXPECT_TRUE(Tutorial().ShowBuildTutorial());
  EXPECT_FALSE(hand.IsHandShown());
  const Vector3 offset = hand.LivingTownWorkerPositionOffset();
  // The first follow request is an instant move to the worker's position plus the hand's own
  // offset, so the expected text is computed from that offset instead of being written out.
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera! " + Point(Vector3{10, 0, 10} + offset)}));
  Run(0.2);
  // Moving the worker during the follow shows that its position is read again for each request.
  // With an unchanged offset, the last request must be {12, 0, 14} plus that offset.
  worker.GetTransform().SetPosition({12, 0, 14});
  Run(0.5);
  std::vector<std::string> follow = requests.Take();
  ASSERT_GE(follow.size(), 3u) << "again after 0.1 s, then every physics step";
  const Vector3 expected = Vector3{12, 0, 14} + offset;
  EXPECT_NEAR((requests.last - expected).Length(), 0, 1e-4) << "the camera keeps up with the walking worker";
  // With the 0.2 s and 0.5 s already run, this brings the total to 15.7 s, past the end of the
  // follow. The remaining requests are thrown away so that the next second can be checked for
  // silence.
  Run(15);
  requests.Take();
  Run(1);
  EXPECT_TRUE(requests.Take().empty()) << "the follow ends after 15 s of physics time";

  first.Enter(ConstructionState::ConstructionComplete);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 55,24,37"}));
  EXPECT_EQ(hand.Target(), metaPoints[2]);
  EXPECT_TRUE(hand.WaitingForClaimPopulation());
  LivingTownEarningsCollectedEvent::Create().Send();
  EXPECT_TRUE(hand.IsHandShown()) << "the earnings claim is not the one awaited";
  LivingTownPopulationClaimedEvent::Create().Send();
  EXPECT_FALSE(hand.IsHandShown());
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input on"}));
  // The awaited claim has been used up, so a second one must not release the camera again.
  LivingTownPopulationClaimedEvent::Create().Send();
  EXPECT_TRUE(requests.Take().empty());

  SceneObject& zoom = SceneObject::Create("Zoom");
  zoom.GetTransform().SetPosition({40, 20, 50});
  SceneObject& claim = SceneObject::Create("Claim");
  claim.GetTransform().SetPosition({23, 0, 50});  // where the zoom view looks
  FakeBuilding shop;
  shop.id = "3";
  shop.earning = true;
  shop.zoom = &zoom.GetTransform();
  shop.claim = &claim.GetTransform();
  // An earning building entering production moves the camera exactly to its zoom point and the
  // hand to its claim button, so both transforms must be set before this call.
  shop.Enter(ConstructionState::Production);
  EXPECT_TRUE(Tutorial().EarningBuildingShowed());
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"camera 40,20,50"}));
  EXPECT_EQ(hand.Target(), &claim.GetTransform());
  Run(1.5);
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input off"}));
  engine::SceneObject* text = Object("TestInterface/TutorialText");
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->ActiveSelf());
  EXPECT_EQ(text->GetComponent<engine::Text>()->GetText(), "Bussinesses Earn You Money");
  // The same event was ignored while the population claim was awaited; here it is the awaited one
  // and clears the text, the hand and the hold.
  LivingTownEarningsCollectedEvent::Create().Send();
  EXPECT_FALSE(text->ActiveSelf());
  EXPECT_FALSE(hand.IsHandShown());
  EXPECT_EQ(requests.Take(), (std::vector<std::string>{"input on"}));

  // The copy is a separate object with the same id and points, already in production. Entering
  // that state again still sends the event, so the silence comes from the step having been shown.
  FakeBuilding shop2 = shop;
  shop2.Enter(ConstructionState::Production);
  EXPECT_TRUE(requests.Take().empty()) << "the first earning building is shown once";
  // The balance is still only the two town steps' gold above the start, so neither the follow, the
  // claims nor the earning building paid anything.
  EXPECT_DOUBLE_EQ(Balance(CurrencyType::Gold), gold + 2);
}

// Hand tutorials on their own: the registry, windows, pop-ups (for the main canvas's safe area)
// and the hand-tutorial system with its three templates.
class HandTutorialTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    // Whatever the hands' systems save goes to a folder of the test's own.
    folder_ = presswork::test::FreshTestFolder("hands");
    // The path is set before the scene is loaded, so the systems created with it already use the
    // test's folder.
    engine.GetPlatform().SetPersistentDataPath(folder_);
    engine.Scenes().SetBuildList({{"Scenes/Ui.scene", [](engine::Scene& s) {
                                     SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                     SceneObject& systems = SceneObject::CreateIn(s, "Systems");
                                     systems.AddComponent<WindowSystem>(FrameworkWindowTemplates());
                                     systems.AddComponent<PopUpSystem>();
                                     systems.AddComponent<vantor_tutorial::TutorialSystem>(HandTutorialTemplates());
                                   }}});
    engine.Scenes().LoadScene(0);
    // One step gives the new scene its first frame before a test asks for its systems.
    Step();
  }
  void TearDown() override {
    // The engine quits before the folder is removed, so nothing is still running on those files.
    engine.Quit();
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
  vantor_tutorial::TutorialSystem& Hands() { return *Vantor::GetSystem<vantor_tutorial::TutorialSystem>(); }
  // Sends the pointer event straight to its handlers with no pointer data, so dismissal does not
  // depend on where a finger lands.
  static void Touch() { PointerDownEvent::Create(nullptr).Send(); }
  // Counts 60 steps to the second and rounds to the nearest whole step: 0.5 s gives 30 steps.
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
};

// Follows one window through two full lives. The same pointer must come back both while the window
// is visible and after it has returned to the pool, and the second life must appear and dismiss
// like the first.
TEST_F(HandTutorialTest, VisibleOneIsReusedAndADismissedOneComesBackFromThePool) {
  int appeared = 0;
  // A local struct cannot use the enclosing function's local variables, so the counter is reached
  // through a pointer.
  struct Counter {
    int* n;
    void On(TutorialAppearingCompletedEvent&) { ++*n; }
  } counter{&appeared};
  EventManager::RegisterHandler(&counter, &Counter::On);

  SwipeHandTutorial* hand = Hands().ForceGet<SwipeHandTutorial>();
  ASSERT_NE(hand, nullptr);
  engine::RectTransform* safeArea = Vantor::GetSystem<PopUpSystem>()->SafeAreaRectTransform();
  EXPECT_EQ(hand->GetTransform().Parent(), &safeArea->GetTransform()) << "in the main canvas's safe area";
  hand->Appear();
  Step();
  // Sent one step after Appear, while the window is still appearing. The later checks for a
  // visible window and one completed event show that the touch was dropped, not saved up for
  // afterwards.
  Touch();
  EXPECT_TRUE(hand->IsAppearing()) << "a touch while it appears does not dismiss it";
  Step(3);
  ASSERT_TRUE(hand->IsVisible());
  EXPECT_EQ(appeared, 1);
  EXPECT_EQ(Hands().ForceGet<SwipeHandTutorial>(), hand) << "the visible one is answered";

  Touch();
  Seconds(1);
  EXPECT_FALSE(hand->IsVisible());
  EXPECT_FALSE(hand->GetSceneObject().ActiveInHierarchy()) << "back in its pool";
  SwipeHandTutorial* again = Hands().ForceGet<SwipeHandTutorial>();
  EXPECT_EQ(again, hand) << "the pool hands the same window out again";
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetSceneObject().ActiveInHierarchy());
  // The alpha was raised during the first life, so zero here shows that the pooled window was
  // reset before being handed out again.
  EXPECT_FLOAT_EQ(again->CanvasGroup()->Alpha(), 0) << "at its defaults";
  again->Appear();
  Seconds(0.5);
  EXPECT_TRUE(again->IsVisible());
  EXPECT_EQ(appeared, 2);
  Touch();
  Seconds(1);
  EXPECT_FALSE(again->IsVisible()) << "dismissed again after coming back from the pool";
  // The handler must be removed before the counter goes out of scope, since it was registered by
  // address.
  EventManager::UnregisterHandler(&counter, &Counter::On);
}

// Runs the same life cycle for the three kinds of hand and checks that each one moves or scales,
// keeps going, and is restored after a touch.
TEST_F(HandTutorialTest, EachKindLoopsItsHandUntilTouched) {
  struct Kind {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. Their explicit return type
    // lets three different window classes share one signature.
    BaseHandTutorial* (*get)(vantor_tutorial::TutorialSystem&);
  };
  const Kind kinds[] = {
      {"swipe", [](vantor_tutorial::TutorialSystem& s) -> BaseHandTutorial* { return s.ForceGet<SwipeHandTutorial>(); }},
      {"tap", [](vantor_tutorial::TutorialSystem& s) -> BaseHandTutorial* { return s.ForceGet<TapHandTutorial>(); }},
      {"eight", [](vantor_tutorial::TutorialSystem& s) -> BaseHandTutorial* {
         return s.ForceGet<EightSlideHandTutorial>();
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    BaseHandTutorial* hand = k.get(Hands());
    ASSERT_NE(hand, nullptr);
    engine::RectTransform* rect = hand->HandRectTransform();
    ASSERT_NE(rect, nullptr);
    // Taken before Appear, while the hand is still at its default place; both the movement check
    // and the final reset check measure from it.
    const engine::Vector2 rest = rect->AnchoredPosition();
    hand->Appear();
    // Sample the hand over more than two loops: it must move or scale, and loop again.
    bool moved = false, scaled = false;
    // Takes 300 samples, or 5 s at 60 steps a second. The flags accumulate, so one sample far
    // enough from rest, or small enough in scale, is sufficient.
    for (int i = 0; i < 60 * 5; ++i) {
      Step();
      moved |= (rect->AnchoredPosition() - rest).Length() > 20;
      scaled |= rect->GetTransform().LocalScale().x < 0.9f;
    }
    EXPECT_TRUE(moved || scaled);
    EXPECT_FLOAT_EQ(hand->CanvasGroup()->Alpha(), 1);
    // This kind is driven by an animator and not by restarted loops, so its motion name and speed
    // are checked instead of a loop count. The speed is the inverse of the duration: a 2 s loop
    // would play at 0.5.
    if (dynamic_cast<EightSlideHandTutorial*>(hand)) {
      HandAnimator* animator = static_cast<EightSlideHandTutorial*>(hand)->Animator();
      EXPECT_EQ(animator->Motion(), "Hand");
      EXPECT_FLOAT_EQ(animator->Speed(), 1 / hand->Duration());
    } else {
      EXPECT_GE(hand->LoopsStarted(), 2) << "the loop restarts itself";
    }
    Touch();
    Seconds(1);
    EXPECT_FALSE(hand->GetSceneObject().ActiveInHierarchy());
    EXPECT_NEAR((rect->AnchoredPosition() - rest).Length(), 0, 1e-3) << "back at its defaults";
    EXPECT_FLOAT_EQ(rect->GetTransform().LocalScale().x, 1);
  }
}

// Asking for a kind with no template must return null and log both the missing type and the
// registered ones, in registration order.
TEST_F(HandTutorialTest, MissingTemplateIsNamedWithTheList) {
  class StrayHand : public BaseHandTutorial {};
  // Must exist before the failing request, so that the message is recorded.
  engine::test::LogRecorder log;
  // A registered kind is fetched first from the same system, so the null that follows is due to
  // the missing template and not to a registry that fails for everything.
  SwipeHandTutorial* swipe = Hands().ForceGet<SwipeHandTutorial>();
  EXPECT_EQ(Hands().ForceGet<StrayHand>(), nullptr);
  EXPECT_TRUE(log.Contains("StrayHand"));
  EXPECT_TRUE(log.Contains("handTutorialTemplates [SwipeHandTutorial, TapHandTutorial, EightSlideHandTutorial]"));
  EXPECT_NE(swipe, nullptr);
}

}  // namespace
}  // namespace presswork
