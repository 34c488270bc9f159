/*
 * Builds a small interface scene for a test, moves it on frame by frame and checks what windows,
 * pop-ups, the opening bar and the level panel show at given moments. Launch puts the registry,
 * the two systems and the test's own objects into a scene and takes one frame; after that the
 * tests reach the systems through Windows() and PopUps(). Effects are checked in two places, right
 * after a call or event and again after further Step calls, because what happens at once and what
 * waits for a frame are both under test. JournalWindow writes its hooks into a vector held by the
 * test, so the order across nested windows reads as one list.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "src/app/windows/ToastMessageWindow.h"
#include "src/framework/save/SaveEvents.h"
#include "src/game/WindowTemplates.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "engine/EngineFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "src/sdk/LevelEvents.h"
#include "src/app/levels/LevelSystem.h"
#include "src/app/levels/LevelUi.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/handtutorial/SwipeHandTutorial.h"
#include "src/app/windows/FrameworkWindows.h"
#include "src/app/windows/GameOpenLoading.h"
#include "src/app/windows/IWindowExtentions.h"
#include "src/app/windows/LoadingWindow.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/app/windows/StaticMainCanvas.h"
#include "src/game/WindowTemplates.h"
#include "src/framework/events/FrameworkEvents.h"
#include "src/framework/events/SceneEvents.h"

namespace presswork {
namespace {

namespace fs = std::filesystem;

// A window that notes its hooks and spends a chosen number of frames in its appear progress.
class JournalWindow : public BaseWindow {
 public:
  // The journal is borrowed and may be shared by several windows, whose entries then interleave in
  // call order. The frame count serves the disappear progress too.
  JournalWindow(std::vector<std::string>* journal, int progressFrames) : journal(journal), frames(progressFrames) {}

 protected:
  void Initialize() override { Note("Initialize"); }
  void OnPreAppear() override { Note("OnPreAppear"); }
  engine::Routine AppearProgress() override {
    Note("AppearProgress");
    // The note stands before the first wait, so the entry marks the start of the progress, not its
    // end. With a count of 0 the routine finishes without waiting for a frame.
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  }
  void OnAppearingComplete() override {
    // The base version runs first, so the journal entry means that the base's own completion work
    // is done. The other hooks here replace the base version without calling it.
    BaseWindow::OnAppearingComplete();
    Note("OnAppearingComplete");
  }
  void OnPreDisappear() override { Note("OnPreDisappear"); }
  engine::Routine DisappearProgress() override {
    Note("DisappearProgress");
    for (int i = 0; i < frames; ++i) co_await engine::NextFrame();
  }
  void OnDisappearingComplete() override { Note("OnDisappearingComplete"); }

 private:
  // The object's name goes in front, as in "P.OnPreAppear", so windows that share a journal need
  // different names to be told apart.
  void Note(const char* hook) { journal->push_back(GetSceneObject().Name() + "." + hook); }
  std::vector<std::string>* journal;
  int frames;
};

// Adds nothing to BasePopUp; it is a type of its own because templates are registered, and pop-ups
// created and looked up, by type.
class TestPopUp : public BasePopUp {};

// Pairs a name with a function that fills an empty root. TestPopUp goes on last, when the canvas
// group, the button and the Contents child are already in place.
engine::Template PopUpTemplate() {
  return {"TestPopUp", [](engine::SceneObject& root) {
            engine::RectTransform::Ensure(root).Stretch();
            root.AddComponent<engine::CanvasGroup>();
            root.AddComponent<engine::Image>();
            // It sits on the root beside TestPopUp, so GetComponent<engine::Button>() on the
            // pop-up finds it; the tap test invokes its onClick directly, without a pointer.
            root.AddComponent<engine::Button>();  // the background
            engine::RectTransform::Ensure(engine::SceneObject::Create("Contents", &root.GetTransform()));
            root.AddComponent<TestPopUp>();
          }};
}

class WindowsTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    folder = test::FreshTestFolder("windows");
    // The path is set before Launch loads a scene, so what the systems store goes into this test's
    // folder from the start.
    engine.GetPlatform().SetPersistentDataPath(folder.string());
  }
  void TearDown() override {
    // Quit comes before the removal, so files written while the engine shuts down go with the
    // folder instead of being left behind for the next run.
    engine.Quit();
    fs::remove_all(folder);
  }

  // A scene with the registry, the window and pop-up systems and whatever `extra` adds.
  void Launch(std::vector<WindowTemplate> windows, std::vector<WindowTemplate> popUps = {},
              std::function<void(engine::Scene&)> extra = {}) {
    // The scene builder captures by copy because the build list keeps it beyond this call. The
    // registry goes in before the systems, and `extra` runs last, so it can count on both. The
    // test for an empty `extra` is needed: calling an empty std::function throws.
    engine.Scenes().SetBuildList({{"Scenes/Ui.scene", [=](engine::Scene& s) {
                                     engine::SceneObject::CreateIn(s, "Vantor").AddComponent<Vantor>();
                                     engine::SceneObject& systems = engine::SceneObject::CreateIn(s, "Systems");
                                     systems.AddComponent<WindowSystem>(windows);
                                     systems.AddComponent<PopUpSystem>(popUps);
                                     if (extra) extra(s);
                                   }}});
    engine.Scenes().LoadScene(0);
    // Tests use pointers filled in by `extra` right after Launch, so the scene must be built by
    // the end of this frame.
    Step();
  }
  // Dereferences what the registry answers, so this and PopUps() may be called only after Launch.
  WindowSystem& Windows() { return *Vantor::GetSystem<WindowSystem>(); }
  PopUpSystem& PopUps() { return *Vantor::GetSystem<PopUpSystem>(); }

  fs::path folder;
};

TEST_F(WindowsTest, ParentIsVisibleOnlyAfterBothNestedWindowsFinishedAppearing) {
  std::vector<std::string> journal;
  JournalWindow* parent = nullptr;
  JournalWindow* slow = nullptr;
  engine::SceneObject* blocker = nullptr;
  // Capturing by reference works because the builder runs during Launch, while these locals live,
  // and the scene is not loaded again in this test.
  Launch({}, {}, [&](engine::Scene& s) {
    engine::SceneObject& p = engine::SceneObject::CreateIn(s, "P");
    p.AddComponent<engine::CanvasGroup>();
    parent = &p.AddComponent<JournalWindow>(&journal, 1);
    blocker = &engine::SceneObject::Create("Blocker", &p.GetTransform());
    parent->SetBlockerObject(blocker);
    engine::SceneObject::Create("A", &p.GetTransform()).AddComponent<JournalWindow>(&journal, 1);
    // B needs 4 frames where P and A need 1. If P waited for its own progress alone, it would
    // become visible while B is still appearing, which the loop below would catch.
    slow = &engine::SceneObject::Create("B", &p.GetTransform()).AddComponent<JournalWindow>(&journal, 4);
  });
  // Drops what was noted while the scene was built, such as Initialize, so the list compared below
  // begins with Appear.
  journal.clear();

  parent->Appear();
  EXPECT_TRUE(parent->IsAppearing());
  EXPECT_TRUE(slow->IsAppearing());
  // The bound of 12 frames leaves room for B's 4 and ends the loop if P never becomes visible; the
  // assertion after it then reports that.
  for (int i = 0; i < 12 && !parent->IsVisible(); ++i) {
    Step();
    if (slow->IsAppearing()) {
      EXPECT_FALSE(parent->IsVisible()) << "frame " << i;
    }
  }
  ASSERT_TRUE(parent->IsVisible());
  EXPECT_FALSE(parent->IsAppearing());
  EXPECT_FALSE(blocker->ActiveSelf()) << "the blocker goes when the window has appeared";
  EXPECT_TRUE(parent->CanvasGroup()->BlocksRaycasts());
  // The nested windows began their wait for the next frame before the parent did.
  EXPECT_EQ(journal, (std::vector<std::string>{"P.OnPreAppear", "A.OnPreAppear", "B.OnPreAppear", "A.AppearProgress",
                                               "B.AppearProgress", "P.AppearProgress", "A.OnAppearingComplete",
                                               "B.OnAppearingComplete", "P.OnAppearingComplete"}));

  journal.clear();
  parent->Disappear(std::nullopt, std::nullopt, true);
  // Checked before any frame has passed: a window that is leaving stops taking touches at once,
  // not when its disappearance completes.
  EXPECT_FALSE(parent->CanvasGroup()->BlocksRaycasts());
  for (int i = 0; i < 12 && parent->IsDisappearing(); ++i) Step();
  EXPECT_FALSE(parent->IsVisible());
  EXPECT_FALSE(slow->IsVisible());
  EXPECT_FALSE(parent->GetSceneObject().ActiveSelf()) << "deactivated as asked";
  // Just the two ends are pinned: the parent is first to begin and last to finish. The order of
  // the nested windows in between is left open.
  EXPECT_EQ(journal.back(), "P.OnDisappearingComplete");
  EXPECT_EQ(journal.front(), "P.OnPreDisappear");
}

TEST_F(WindowsTest, ForceGetAnswersTheLiveWindowButTwoCallsInOneFrameCreateTwo) {
  Launch(FrameworkWindowTemplates());
  MainMenuWindow* first = Windows().ForceGet<MainMenuWindow>();
  ASSERT_NE(first, nullptr);
  // ForceGet creates a window when the list holds none of the type. The first one is not listed
  // yet, so this call creates another; after the Step both are listed, and a third call creates
  // none.
  MainMenuWindow* second = Windows().ForceGet<MainMenuWindow>();
  EXPECT_NE(first, second) << "a window joins the list only at its start step";
  Step();
  EXPECT_EQ(Windows().Windows().size(), 2u);
  EXPECT_EQ(Windows().ForceGet<MainMenuWindow>(), second) << "the last live one";
  EXPECT_EQ(Windows().Windows().size(), 2u);
  EXPECT_EQ(first->GetTransform().SiblingIndex() + 1, second->GetTransform().SiblingIndex()) << "drawn on top";

  engine::DestroyImmediate(second->GetSceneObject());
  // No Step lies between the destruction and this call: the list must drop a destroyed window at
  // once, or Get would answer a dangling one.
  EXPECT_EQ(Windows().Get<MainMenuWindow>(), first);
  // The window exists but was never told to appear, so Get finds it while IsVisible says no.
  EXPECT_FALSE(Windows().IsVisible<MainMenuWindow>());
}

TEST_F(WindowsTest, CameraSpaceWindowIsBoundToTheInterfaceCamera) {
  engine::Camera* camera = nullptr;
  Launch(FrameworkWindowTemplates(), {}, [&](engine::Scene& s) {
    engine::SceneObject& o = engine::SceneObject::CreateIn(s, "UICamera");
    o.SetTag("UICamera");
    camera = &o.AddComponent<engine::Camera>();
  });
  // The camera is in the scene before the window is created, and the binding is checked on the
  // returned window without a frame in between.
  LoadingWindow* window = Windows().Create<LoadingWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Canvas()->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(window->Canvas()->WorldCamera(), camera);
  EXPECT_EQ(window->Canvas()->PlaneDistance(), 100.0f);
}

TEST_F(WindowsTest, MissingTemplateIsAnErrorAndNoWindow) {
  Launch({WindowTemplate::Of<LoadingWindow>(LoadingWindowTemplate())});
  // The recorder starts after Launch, so the first entry it holds comes from the failed Create and
  // not from loading the scene.
  engine::test::LogRecorder log;
  EXPECT_EQ(Windows().Create<GameWonWindow>(), nullptr);
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries[0].type, engine::LogType::Error);
  EXPECT_TRUE(log.Contains("GameWonWindow"));
  EXPECT_TRUE(log.Contains("LoadingWindow")) << "the list is named";
  EXPECT_EQ(Windows().Show<GameWonWindow>(), nullptr);
  // Get answers null here, and both helpers must accept a null window; getting past these two
  // lines is the check.
  IWindowExtentions::Show(Windows().Get<GameWonWindow>());
  IWindowExtentions::Hide(nullptr);
  EXPECT_EQ(PopUps().Create<TestPopUp>(), nullptr);
  EXPECT_TRUE(log.Contains("popupTemplates"));
}

TEST_F(WindowsTest, PopUpScalesInAndABackgroundTapClosesAndDestroysIt) {
  Launch(FrameworkWindowTemplates(), {WindowTemplate::Of<TestPopUp>(PopUpTemplate())}, BuildMainCanvasScene);
  TestPopUp* popUp = PopUps().Show<TestPopUp>();
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(PopUps().IsActivePopUp());
  auto* canvas = engine::FindObjectOfType<StaticMainCanvas>();
  EXPECT_EQ(popUp->GetTransform().Parent(), &canvas->SafeAreaRectTransform()->GetTransform());
  // The scale is already 0 before the first frame, so the pop-up does not flash at full size.
  EXPECT_EQ(popUp->GetTransform().LocalScale().x, 0.0f);

  float peak = 0;
  bool midway = false;
  for (int frame = 1; frame <= 30; ++frame) {  // 0.5 s
    Step();
    const float scale = popUp->GetTransform().LocalScale().x;
    peak = std::max(peak, scale);
    // Frame 6 is 0.1 s in. A scale between 0.3 and 1 there shows growth over time rather than a
    // jump to full size.
    if (frame == 6) midway = scale > 0.3f && scale < 1.0f;
  }
  EXPECT_TRUE(midway);
  EXPECT_GT(peak, 1.01f) << "out-back overshoots";
  EXPECT_FLOAT_EQ(popUp->GetTransform().LocalScale().x, 1.0f);
  ASSERT_TRUE(popUp->IsVisible());
  EXPECT_EQ(PopUps().Get<TestPopUp>(), popUp);

  // The Ref turns false once the pop-up is destroyed; from the tap on, the raw pointer may dangle,
  // so the loop goes through the Ref.
  const engine::Ref<TestPopUp> ref(popUp);
  popUp->GetComponent<engine::Button>()->onClick.Invoke();
  // The pop-up stops counting as active with the tap itself, though its object lives on until it
  // has disappeared.
  EXPECT_FALSE(PopUps().IsActivePopUp());
  int frames = 0;
  while (ref && frames < 10) {
    EXPECT_TRUE(ref->IsDisappearing()) << "alive after a frame only while still disappearing";
    Step();
    ++frames;
  }
  EXPECT_FALSE(ref) << "destroyed at the end of the frame its disappearance completed";
  EXPECT_EQ(PopUps().Get<TestPopUp>(), nullptr);
  EXPECT_NE(PopUps().Show<TestPopUp>(), nullptr) << "a new one after it closed";
  EXPECT_TRUE(PopUps().IsActivePopUp());
}

TEST_F(WindowsTest, LoadingWindowAskedToAppearAgainWhileAppearingGoesOn) {
  Launch(FrameworkWindowTemplates());
  LoadingWindow* window = Windows().Show<LoadingWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CanvasGroup()->Alpha(), 0.0f);
  Step(9);
  const float before = window->CanvasGroup()->Alpha();
  EXPECT_GT(before, 0.0f);
  window->Appear();
  EXPECT_EQ(window->CanvasGroup()->Alpha(), before) << "the fade is not restarted";
  Step();
  EXPECT_GT(window->CanvasGroup()->Alpha(), before);
  Step(20);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_EQ(window->CanvasGroup()->Alpha(), 1.0f);

  window->Disappear();
  // Disappear starts from the present alpha, so nothing changes until the next frame.
  EXPECT_EQ(window->CanvasGroup()->Alpha(), 1.0f);
  Step(30);
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(window->CanvasGroup()->Alpha(), 0.0f);
  EXPECT_FALSE(window->CanvasGroup()->BlocksRaycasts());
  EXPECT_TRUE(window->GetSceneObject().ActiveSelf()) << "Hide does not deactivate";
}

TEST_F(WindowsTest, OpeningBarCreepsToItsLimitOnRealTimeAndLeavesWithTheGameScene) {
  Launch({}, {}, BuildMainCanvasScene);
  auto* bar = engine::FindObjectOfType<GameOpenLoading>();
  ASSERT_NE(bar, nullptr);
  auto* text = engine::FindSceneObject("PercentageText")->GetComponent<engine::Text>();
  // Turns seconds into frames of 0.01 s, so run(0.35) is 35 frames. Adding 0.5 rounds to the
  // nearest count, as the cast alone would lose a frame when the product falls just below a whole
  // number.
  auto run = [&](double seconds) { Step(static_cast<int>(seconds * 100 + 0.5), 0.01); };

  engine::Time::SetTimeScale(0);  // real time only
  run(1.5);
  EXPECT_EQ(bar->CurrentPercentage(), 20);
  run(1.0);
  EXPECT_EQ(bar->CurrentPercentage(), 20) << "waits at the limit";
  // The event raises the limit from 20 to 25; the bar takes the next step up to it and then waits
  // again, as the further second shows.
  SetGameOpenLoadingPercentageEvent::Create(25).Send();
  run(0.2);
  EXPECT_EQ(bar->CurrentPercentage(), 25) << "one 0.2 s step";
  EXPECT_EQ(text->GetText(), "25%");
  run(1.0);
  EXPECT_EQ(bar->CurrentPercentage(), 25);
  engine::Time::SetTimeScale(1);

  const engine::Ref<engine::SceneObject> screen(&bar->GetSceneObject());
  GameSceneLoadedEvent::Create(nullptr).Send();
  // With no reported step left to show, the bar jumps to 100 inside Send, before a frame passes.
  EXPECT_EQ(bar->CurrentPercentage(), 100);
  EXPECT_EQ(text->GetText(), "100%");
  EXPECT_EQ(engine::FindSceneObject("LoadingSlider")->GetComponent<engine::Slider>()->Value(), 1.0f);
  run(0.35);
  EXPECT_TRUE(screen) << "still there before 0.4 s";
  run(0.1);
  EXPECT_FALSE(screen);
}

TEST_F(WindowsTest, OpeningBarShowsEachReportedStepBeforeTheGameScene) {
  Launch({}, {}, BuildMainCanvasScene);
  auto* bar = engine::FindObjectOfType<GameOpenLoading>();
  ASSERT_NE(bar, nullptr);
  auto run = [&](double seconds) { Step(static_cast<int>(seconds * 100 + 0.5), 0.01); };
  run(0.45);  // 0 %, then 5 %
  ASSERT_EQ(bar->CurrentPercentage(), 5);
  // Reported together, the game scene right behind them; a step already passed is not shown.
  for (int32_t step : {5, 25, 40}) SetGameOpenLoadingPercentageEvent::Create(step).Send();
  const engine::Ref<engine::SceneObject> screen(&bar->GetSceneObject());
  GameSceneLoadedEvent::Create(nullptr).Send();
  EXPECT_EQ(bar->CurrentPercentage(), 5) << "the steps first";
  std::vector<int32_t> shown;
  // Samples lie 0.2 s apart, as long as one step stands, so 25 and 40 are seen once each. 100
  // stays for 0.4 s and is seen twice.
  for (int i = 0; i < 4; ++i) {
    run(0.2);
    // The bar goes with its screen, so it must not be read after that; the list then stays too
    // short and the comparison fails.
    if (!screen) break;
    shown.push_back(bar->CurrentPercentage());
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{25, 40, 100, 100}));
  run(0.25);
  EXPECT_FALSE(screen) << "gone 0.4 s after 100 %";
}

TEST_F(WindowsTest, OpeningBarRoundsHalvesToEven) {
  Launch({}, {}, BuildMainCanvasScene);
  auto* bar = engine::FindObjectOfType<GameOpenLoading>();
  const struct {
    double value;
    int percentage;
  } cases[] = {{0.125, 12}, {0.375, 38}, {0.625, 62}, {0.994, 99}, {0.996, 100}};
  for (const auto& c : cases) {
    bar->SetValue(c.value);
    EXPECT_EQ(bar->CurrentPercentage(), c.percentage) << c.value;
  }
}

TEST_F(WindowsTest, AFailedSaveShowsItsReasonInAToast) {
  Launch({WindowTemplate::Of<ToastMessageWindow>(ToastMessageWindowTemplate())});
  SaveWriteFailedEvent::Create("Progress could not be saved: No space left on device").Send();
  Step();
  ASSERT_NE(Windows().Get<ToastMessageWindow>(), nullptr);
  std::vector<engine::Text*> texts;
  engine::FindObjectsOfType(texts);
  // One text in the whole scene means that the one read below belongs to the toast.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetText(), "Progress could not be saved: No space left on device");
}

TEST_F(WindowsTest, LevelPanelShowsTheHighestLevelOnEveryLevelLoad) {
  engine::Text* text = nullptr;
  Launch({}, {}, [&](engine::Scene& s) {
    engine::SceneObject::CreateIn(s, "LevelSystem").AddComponent<LevelSystem>();
    engine::SceneObject& panel = engine::SceneObject::CreateIn(s, "LevelPanel");
    text = &panel.AddComponent<engine::Text>();
    panel.AddComponent<LevelPanel>(text);
  });
  Vantor::GetSystem<LevelSystem>()->SetLevelIndex(3);
  LevelLoadedEvent::Create(nullptr, nullptr, 3).Send();
  EXPECT_EQ(text->GetText(), "Level 3");
  // The text and the LevelPanel share an object, so this disables the panel as well, while the
  // text can still be read through the pointer.
  text->GetSceneObject().SetActive(false);
  // The system moves on to 4 along with the event, so a panel that still listened would show
  // "Level 4" whichever of the two it read.
  Vantor::GetSystem<LevelSystem>()->SetLevelIndex(4);
  LevelLoadedEvent::Create(nullptr, nullptr, 4).Send();
  EXPECT_EQ(text->GetText(), "Level 3") << "only while enabled";
}

TEST_F(WindowsTest, StatesShowAndHideTheirWindows) {
  Launch(FrameworkWindowTemplates(), {}, [](engine::Scene& s) {
    engine::SceneObject::CreateIn(s, "GameStateSystem").AddComponent<GameStateSystem>();
  });
  Step(3);
  MainMenuWindow* menu = Windows().Get<MainMenuWindow>();
  ASSERT_NE(menu, nullptr) << "shown by the initial state";
  EXPECT_TRUE(menu->IsVisible());

  LevelLoadedEvent::Create(nullptr, nullptr, 1).Send();
  // The menu begins to leave inside Send, while the hand appears a frame later, so the checks
  // before and after the Step differ.
  EXPECT_TRUE(menu->IsDisappearing());
  EXPECT_EQ(Windows().Get<SwipeHandTutorial>(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<SwipeHandTutorial>(), nullptr) << "the hand waits one frame";
  Step();
  // The hand is searched for in the scene rather than in the window list, which a window joins
  // only at its start step.
  auto* hand = engine::FindObjectOfType<SwipeHandTutorial>();
  ASSERT_NE(hand, nullptr);
  EXPECT_TRUE(hand->IsAppearing());
  Step(3);
  EXPECT_FALSE(menu->GetSceneObject().ActiveSelf()) << "hidden and deactivated on leaving the initial state";

  Vantor::GetSystem<GameStateSystem>()->StartGame();
  Step(3);
  EXPECT_TRUE(Windows().IsVisible<GamePlayWindow>());
}

}  // namespace
}  // namespace presswork
