/*
 * Drives the input path from queued pointer and key events to the game's own events, clicks,
 * cameras and game states. The fixture loads a small scene with cameras and the touch surface,
 * starts the systems, and lets a journal write down the input events in order of arrival. A test
 * queues a pointer event and then steps a frame, which is when it takes effect; touches on the
 * surface count only after a level has been announced as loaded. Screen points are mostly computed
 * through the main camera, so the tests do not depend on where the camera stands.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/AnimatedButton.h"
#include "src/app/input/FingerCursor.h"
#include "src/app/input/IClickable.h"
#include "src/app/input/InputCanvas.h"
#include "src/app/input/InputEvents.h"
#include "src/app/input/InputScene.h"
#include "src/app/input/InputSystem.h"
#include "src/app/input/WorldUI_InputHandler.h"
#include "src/sdk/LevelEvents.h"
#include "src/app/states/GameStateSystem.h"
#include "src/sdk/KeyboardState.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// Both a component and a clickable, so it can sit on the same object as the collider that the
// pointer's ray hits.
class CountingClickable : public engine::Component, public IClickable {
 public:
  void Click() override { ++clicks; }
  int clicks = 0;
};

// Writes every input event it hears, with the frame delta of pans.
struct InputJournal {
  std::vector<std::string> lines;
  // The sum of the frame deltas, so that a whole drag can be compared with the distance the
  // pointer went, however many pan events it was split into.
  engine::Vector2 panned;
  void OnFirst(FirstInputEvent&) { lines.push_back("first"); }
  void OnDown(PointerDownEvent&) { lines.push_back("down"); }
  void OnUp(PointerUpEvent&) { lines.push_back("up"); }
  void OnTap(PointerTapEvent&) { lines.push_back("tap"); }
  void OnPanBegan(PanBeganEvent&) { lines.push_back("pan began"); }
  void OnPan(PanExecutingEvent& e) {
    lines.push_back("pan");
    panned += e.pointerEventData->delta;
  }
  void OnPanEnded(PanEndedEvent&) { lines.push_back("pan ended"); }
  // Called near the end of SetUp, so the journal holds nothing from the loading of the scene and
  // the systems.
  void Listen() {
    EventManager::RegisterHandler(this, &InputJournal::OnFirst);
    EventManager::RegisterHandler(this, &InputJournal::OnDown);
    EventManager::RegisterHandler(this, &InputJournal::OnUp);
    EventManager::RegisterHandler(this, &InputJournal::OnTap);
    EventManager::RegisterHandler(this, &InputJournal::OnPanBegan);
    EventManager::RegisterHandler(this, &InputJournal::OnPan);
    EventManager::RegisterHandler(this, &InputJournal::OnPanEnded);
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
};

// A coarse frame that divides the hold times used here evenly: 0.1 s is 2 frames, 0.45 s is 9.
constexpr double kFrame = 0.05;

class InputTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    folder = test::FreshTestFolder("input");
    engine.GetPlatform().SetPersistentDataPath(folder.string());
    // The fixed points in the tests rest on this size: {200, 400} is the middle of the screen.
    engine::Screen::SetSize(400, 800);
    // Two scenes with the same content built in opposite order, so the surface can be met with its
    // cameras already there or still to come.
    engine.Scenes().SetBuildList({{"Scenes/Input.scene", [](engine::Scene& s) {
                                     AddCameras(s);
                                     BuildInputScene(s);
                                   }},
                                  {"Scenes/CamerasLast.scene", [](engine::Scene& s) {
                                     BuildInputScene(s);
                                     AddCameras(s);
                                   }}});
    if (SystemsFirst()) {
      // The systems run before the surface and its cameras are loaded (as in the game).
      Vantor::GetSystem<InputSystem>();
      // Loaded additively, so that it joins what is already open and does not replace it.
      engine.Scenes().LoadScene(1, engine::LoadSceneMode::Additive);
    } else {
      engine.Scenes().LoadScene(0);
    }
    // With the plain load these lookups come after the scene, so its cameras and surface are
    // already there for the systems; in the other branch InputSystem has been running since before
    // the load.
    states = Vantor::GetSystem<GameStateSystem>();
    input = Vantor::GetSystem<InputSystem>();
    cameras = Vantor::GetSystem<CameraSystem>();
    journal.Listen();
    Step();
  }
  // Asked from SetUp, when the test object is fully built, so the derived fixture's answer counts;
  // a call from the constructor would get this one.
  virtual bool SystemsFirst() const { return false; }
  void TearDown() override {
    engine.Quit();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // A clickable 2x2x2 box on the floor, and the screen point where the main camera sees it.
  CountingClickable& AddBox(engine::Vector3 at, int layer = 0) {
    // The collider is 2 high around the object's centre, so a box at height 1 stands on the floor
    // from 0 to 2. Boxes at x 0 and x 4 reach from -1 to 1 and from 3 to 5 and do not touch.
    engine::SceneObject& o = engine::SceneObject::Create("Box");
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>(engine::Vector3{}, engine::Vector3{2, 2, 2});
    return o.AddComponent<CountingClickable>();
  }
  engine::Vector2 ScreenOf(engine::Vector3 world) {
    const engine::Vector3 s = cameras->MainCamera()->WorldToScreenPoint(world);
    // The third value, the depth, is dropped, as a pointer has only a place on the screen.
    return {s.x, s.y};
  }
  // Only announces a load; there is no level behind it. That is enough to switch the input on and
  // bring the game to its ready state.
  void LoadLevel() { LevelLoadedEvent::Create(nullptr, nullptr, 1).Send(); }
  // A press at one point, held for the given game time, released at another.
  void Press(engine::Vector2 down, double holdSeconds, engine::Vector2 up) {
    // The press is only queued here and takes effect in the step after it, so the hold is counted
    // from that frame.
    engine::Input::QueuePointerDown(0, down);
    Step(1, kFrame);
    // The release lands holdSeconds of game time after the press.
    const int frames = static_cast<int>(holdSeconds / kFrame + 0.5) - 1;
    // The release has a frame of its own, which is why one is taken off above: a hold of 0.2 s
    // waits 4 - 1 = 3 frames and lets go in the fourth. A hold of one frame leaves nothing to wait
    // for. Adding 0.5 rounds to the nearest frame, as 0.05 has no exact binary form.
    if (frames > 0) Step(frames, kFrame);
    engine::Input::QueuePointerUp(0, up);
    Step(1, kFrame);
  }

  fs::path folder;
  GameStateSystem* states = nullptr;
  InputSystem* input = nullptr;
  CameraSystem* cameras = nullptr;
  InputJournal journal;
};

TEST_F(InputTest, TapOnTheSurfaceSendsItsEventsAndClicksTheClickableUnderIt) {
  LoadLevel();
  CountingClickable& box = AddBox({0, 1, 0});
  CountingClickable& ignored = AddBox({4, 1, 0}, WorldUI_InputHandler::kIgnoreRaycastLayer);
  journal.lines.clear();

  Press(ScreenOf({0, 1, 0}), 0.2, ScreenOf({0, 1, 0}));
  // The first touch since the level load, so it starts with "first"; the presses below do not
  // repeat it.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"first", "down", "up", "tap"}));
  EXPECT_EQ(box.clicks, 1);

  Press(ScreenOf({4, 1, 0}), 0.1, ScreenOf({4, 1, 0}));
  EXPECT_EQ(ignored.clicks, 0) << "rays pass the ignore-raycast layer";
  Press(ScreenOf({-4, 1, 0}), 0.1, ScreenOf({-4, 1, 0}));
  // One tap on the box, one on the ignored box and one on bare floor make three, while the box
  // keeps its single click.
  EXPECT_EQ(journal.Count("tap"), 3) << "taps on empty floor are still taps";
  EXPECT_EQ(box.clicks, 1);
}

TEST_F(InputTest, ClickNeedsTheReleaseOnTheSameObjectWithinTheThreshold) {
  LoadLevel();
  CountingClickable& a = AddBox({0, 1, 0});
  CountingClickable& b = AddBox({4, 1, 0});
  struct Case {
    double hold;
    engine::Vector3 releaseAt;
    // The hold limit lies between 0.45 s and 0.6 s. A press on A released on B clicks neither of
    // them, which is why both counts are checked in each case.
    int clicksOfA, clicksOfB;
  } cases[] = {
      {0.45, {0, 1, 0}, 1, 0},   // short press and release on A
      {0.6, {0, 1, 0}, 0, 0},    // held too long
      {0.2, {4, 1, 0}, 0, 0},    // released on another clickable
      {0.2, {0, 1, -8}, 0, 0},  // released on empty floor
  };
  for (const Case& c : cases) {
    // The counters and the journal run on from case to case, so they are cleared before each
    // press.
    a.clicks = b.clicks = 0;
    journal.lines.clear();
    Press(ScreenOf({0, 1, 0}), c.hold, ScreenOf(c.releaseAt));
    EXPECT_EQ(a.clicks, c.clicksOfA) << "hold " << c.hold;
    EXPECT_EQ(b.clicks, c.clicksOfB) << "hold " << c.hold;
  }
}

TEST_F(InputTest, SlidingOffPansInsteadOfTapping) {
  LoadLevel();
  CountingClickable& box = AddBox({0, 1, 0});
  const engine::Vector2 start = ScreenOf({0, 1, 0});
  journal.lines.clear();
  engine::Input::QueuePointerDown(0, start);
  Step(1, kFrame);
  engine::Input::QueuePointerMove(0, start + engine::Vector2{60, 0});
  Step(1, kFrame);
  // Positions are absolute and deltas are per frame: the first move gives (60, 0) and this one
  // (90, -40), which together make the (150, -40) expected below. The release at the same point
  // adds nothing.
  engine::Input::QueuePointerMove(0, start + engine::Vector2{150, -40});
  Step(1, kFrame);
  engine::Input::QueuePointerUp(0, start + engine::Vector2{150, -40});
  Step(1, kFrame);

  // The first move brings both "pan began" and a "pan", the second one more "pan". No "tap" may
  // follow the "up", as a touch is either a pan or a tap.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"first", "down", "pan began", "pan", "pan", "up", "pan ended"}));
  EXPECT_FLOAT_EQ(journal.panned.x, 150);
  EXPECT_FLOAT_EQ(journal.panned.y, -40);
  EXPECT_EQ(box.clicks, 0);
}

TEST_F(InputTest, FirstTouchAfterEachLevelLoadStartsTheGameOnce) {
  const engine::Vector2 point{200, 400};
  // A full press before any level: it must leave no event behind, and it must not use up the
  // "first" of the level loaded next.
  Press(point, 0.1, point);
  EXPECT_TRUE(journal.lines.empty()) << "no input before a level is loaded";
  EXPECT_FALSE(input->IsEnabled());

  LoadLevel();
  EXPECT_TRUE(states->IsIn<GameReadyState>());
  // Two touches on one level give two "down" but one "first", and the game is started once.
  Press(point, 0.1, point);
  Press(point, 0.1, point);
  EXPECT_EQ(journal.Count("first"), 1);
  EXPECT_EQ(journal.Count("down"), 2);
  EXPECT_TRUE(states->IsGamePlaying());
  EXPECT_EQ(states->GamesStarted(), 1);

  // The load takes a game that is being played back to ready, so the next touch counts as a first
  // one again and starts a second game.
  LoadLevel();
  EXPECT_TRUE(states->IsIn<GameReadyState>());
  Press(point, 0.1, point);
  EXPECT_EQ(journal.Count("first"), 2);
  EXPECT_TRUE(states->IsGamePlaying());
  EXPECT_EQ(states->GamesStarted(), 2);
}

TEST_F(InputTest, CamerasAreFoundByTagAndConvertWorldToInterfacePoints) {
  engine::Camera* main = cameras->MainCamera();
  engine::Camera* ui = cameras->UICamera();
  ASSERT_NE(main, nullptr);
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(main->GetSceneObject().CompareTag("MAINCamera"));
  EXPECT_TRUE(ui->GetSceneObject().CompareTag("UICamera"));
  EXPECT_EQ(engine::Camera::Main(), main) << "the engine's main camera follows the game's tag";

  // The surface sits in camera space on the interface camera.
  engine::Canvas* canvas = input->GetInputCanvas()->GetCanvas();
  EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->WorldCamera(), ui);
  EXPECT_FLOAT_EQ(canvas->PlaneDistance(), 100);

  for (engine::Vector3 p : {engine::Vector3{0, 0, 0}, engine::Vector3{4, 1, 6}, engine::Vector3{-3, 0, -5}}) {
    // The two points differ in the world but have to be seen at the same place on the screen,
    // within a hundredth of a pixel. The depth is left out, since each camera measures it from
    // itself.
    const engine::Vector3 q = cameras->FromMainWorldPointToUIWorldPoint(p);
    const engine::Vector3 seenMain = main->WorldToScreenPoint(p);
    const engine::Vector3 seenUi = ui->WorldToScreenPoint(q);
    EXPECT_NEAR(seenUi.x, seenMain.x, 1e-2f);
    EXPECT_NEAR(seenUi.y, seenMain.y, 1e-2f);
  }

  // A replaced main camera is found again.
  engine::DestroyImmediate(main->GetSceneObject());
  engine::SceneObject& replacement = engine::SceneObject::Create("Replacement");
  replacement.SetTag("MAINCamera");
  engine::Camera& camera = replacement.AddComponent<engine::Camera>();
  // The old pointer is dead by now, so the system must not hand out a camera it remembered, and
  // the test compares with the new one alone.
  EXPECT_EQ(cameras->MainCamera(), &camera);
}

// Turns the loading round: InputSystem runs before there is a surface, and the scene then brings
// the surface before its cameras, so each has to be joined up when it arrives.
class InputSystemsFirstTest : public InputTest {
  bool SystemsFirst() const override { return true; }
};

TEST_F(InputSystemsFirstTest, SurfaceLoadedLaterJoinsTheInterfaceCameraAndTaps) {
  // A surface that was never picked up gives null here and fails the assertion below instead of
  // crashing the test.
  engine::Canvas* canvas = input->GetInputCanvas() ? input->GetInputCanvas()->GetCanvas() : nullptr;
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(canvas->WorldCamera(), cameras->UICamera());
  LoadLevel();
  CountingClickable& box = AddBox({0, 1, 0});
  Press(ScreenOf({0, 1, 0}), 0.1, ScreenOf({0, 1, 0}));
  EXPECT_EQ(box.clicks, 1);
  EXPECT_EQ(states->GamesStarted(), 1);
}

TEST_F(InputTest, FingerCursorFollowsThePointerAndShrinksWhilePressed) {
  engine::SceneObject* cursorObject = engine::FindSceneObject("FingerCursor");
  ASSERT_NE(cursorObject, nullptr);
  auto* cursor = cursorObject->GetComponent<FingerCursor>();
  auto* image = cursorObject->GetComponentInChildren<engine::Image>(true);
  ASSERT_NE(cursor, nullptr);
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->IsEnabled()) << "hidden until shown";
  cursor->SetActive(true);
  EXPECT_TRUE(image->IsEnabled());

  engine::Input::QueuePointerDown(0, {100, 600});
  Step(1, kFrame);
  // A quarter across and three quarters up the screen, in the cursor canvas's units.
  const engine::Vector2 size = cursorObject->GetTransform().Parent()->GetSceneObject().GetComponent<engine::RectTransform>()->Size();
  const engine::Vector2 at = cursor->Rect()->AnchoredPosition();
  EXPECT_NEAR(at.x, size.x * 0.25f, 1e-2f);
  EXPECT_NEAR(at.y, size.y * 0.75f, 1e-2f);
  // With the frame of the press this makes 0.2 s, by which the shrinking to 0.7 has to be over;
  // after the release four frames are given for the way back.
  Step(3, kFrame);
  EXPECT_NEAR(image->GetTransform().LocalScale().x, 0.7f, 1e-4f);
  engine::Input::QueuePointerUp(0, {100, 600});
  Step(4, kFrame);
  EXPECT_NEAR(image->GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(InputTest, ShakeReturnsTheCameraExactlyToItsPose) {
  engine::Transform& t = cameras->MainCamera()->GetTransform();
  const engine::Vector3 position = t.Position();
  cameras->Shake(nullptr, 0.5f, 1.0f);
  Step(3, kFrame);
  EXPECT_NE(t.Position(), position) << "shaking";
  // A second shake completes the first and starts from the rest pose.
  cameras->Shake(nullptr, 0.5f, 1.0f);
  Step(3, kFrame);
  // Thirteen frames, 0.65 s, after the second call it has to be over. The comparison is exact: a
  // second shake that took a shaken position for its rest pose would leave the camera displaced.
  Step(10, kFrame);
  EXPECT_EQ(t.Position(), position);
}

TEST_F(InputTest, AnimatedButtonShrinksWhilePressedAndClicks) {
  engine::SceneObject& canvasObject = engine::SceneObject::Create("Window");
  engine::RectTransform::Ensure(canvasObject);
  // The sorting order puts the window in front of the touch surface, so the touch ends here and
  // the journal stays empty.
  canvasObject.AddComponent<engine::Canvas>(engine::RenderMode::ScreenSpaceOverlay).SetSortingOrder(10);
  engine::SceneObject& buttonObject = engine::SceneObject::Create("Button", &canvasObject.GetTransform());
  engine::RectTransform::Ensure(buttonObject).SetSizeDelta({200, 100});
  buttonObject.AddComponent<engine::Image>();
  engine::Button& button = buttonObject.AddComponent<engine::Button>();
  // Scaled before the animated part is added, which works from the scale it finds: nine tenths of
  // 2 is the 1.8 expected below, not 0.9.
  buttonObject.GetTransform().SetLocalScale({2, 2, 2});
  AnimatedButton& animated = buttonObject.AddComponent<AnimatedButton>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  EXPECT_EQ(animated.PressedScale(), (engine::Vector3{1.8f, 1.8f, 1.8f}));

  engine::Input::QueuePointerDown(0, {200, 400});
  Step(4, kFrame);
  EXPECT_NEAR(buttonObject.GetTransform().LocalScale().x, 1.8f, 1e-4f);
  engine::Input::QueuePointerUp(0, {200, 400});
  // One short frame catches the button on its way back, between 1.8 and 2, which shows that it
  // grows over time and does not jump.
  Step(1, 0.02);
  EXPECT_GT(buttonObject.GetTransform().LocalScale().x, 1.8f);
  EXPECT_LT(buttonObject.GetTransform().LocalScale().x, 2.0f);
  Step(4, kFrame);
  EXPECT_NEAR(buttonObject.GetTransform().LocalScale().x, 2.0f, 1e-4f);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(journal.lines.empty()) << "the window above the surface took the touch";
}

TEST_F(InputTest, F5ReachesTheSdkShortcut) {
  EXPECT_FALSE(KeyboardState::GetKeyDown(DebugKey::F5));
  engine::Input::QueueKey(engine::Key::F5, true);
  // The queue is worked off directly, without a frame, so the key is asked for while its press is
  // still new. The test installs no keyboard of its own, so the answer has to come from what the
  // set-up connected.
  engine::Input::Process();
  EXPECT_TRUE(KeyboardState::GetKeyDown(DebugKey::F5));
}

}  // namespace
}  // namespace presswork
