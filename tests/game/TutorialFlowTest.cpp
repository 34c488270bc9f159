// The guided money line played as a player plays it, on screens of several shapes: every tap is
// a pointer down and up at a screen point, aimed at what the main camera shows, and lands only
// where no interface element lies over the floor. The wallet is topped up where a step costs
// more than a fresh game holds; nothing is bought any other way.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FactoryFixture.h"
#include "src/automation/Interactive.h"
#include "src/automation/TestCommands.h"
#include "src/automation/ViewDragger.h"
#include "src/warehouse/Construction.h"
#include "src/warehouse/ConstructionsManager.h"
#include "src/town/LivingTownWorkerArea.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "src/app/camera/CameraSystem.h"
#include "src/app/input/InputCanvas.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/meta/IMeta.h"
#include "src/meta/MetaSystem.h"
#include "src/production/buttons/UpgradeWorldUIButton.h"
#include "src/progression/menu/MenuUpgradePopUp.h"
#include "src/tutorial/MetaTutorialEvents.h"
#include "src/tutorial/TutorialHandElement.h"
#include "src/progression/TutorialSystem.h"

namespace presswork {
namespace {

using engine::Vector2;
using engine::Vector3;

struct ScreenSize {
  int width, height;
};
const ScreenSize kScreens[] = {{1080, 1920}, {540, 960}, {390, 844}, {960, 540}};

class TutorialFlowTest : public test::FactoryTest {
 protected:
  brimlow::TutorialSystem& Tutorial() { return *Vantor::GetSystem<brimlow::TutorialSystem>(); }
  engine::Camera& MainCamera() { return *Vantor::GetSystem<CameraSystem>()->MainCamera(); }
  LevelCameraTarget& CameraTarget() { return *engine::FindObjectOfType<LevelCameraTarget>(); }

  void Tap(Vector2 at) {
    engine::Input::QueuePointerDown(0, at);
    Frames(1);
    engine::Input::QueuePointerUp(0, at);
    Frames(3);
  }

  // The object a touch at the point reaches first among the interface's elements.
  static const engine::SceneObject* TouchedAt(Vector2 at) {
    engine::RaycastResult hit;
    return engine::EventSystem::Current().Raycast(at, hit) ? hit.object.Get() : nullptr;
  }
  static std::string NameOf(const engine::SceneObject* o) { return o ? o->Name() : "nothing"; }

  // Where a finger taps the world button the hand points at: its buy button, seen by the main
  // camera. Fails unless the point is on screen and only the full-screen input surface, which
  // hands touches on to the world, lies over it.
  bool AimAt(const engine::Transform& target, Vector2& at) {
    const engine::Transform* button = target.Find("UpgradeWorldUIButton");
    const Vector3 p = MainCamera().WorldToScreenPoint((button ? *button : target).Position());
    at = {p.x, p.y};
    const bool onScreen = p.z > 0 && p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::Width()) &&
                          p.y < static_cast<float>(engine::Screen::Height());
    EXPECT_TRUE(onScreen) << target.GetSceneObject().Name() << " is seen at " << p.x << "," << p.y;
    if (!onScreen) return false;
    const engine::SceneObject* touched = TouchedAt(at);
    const bool clear = touched && touched->GetComponentInParent<InputCanvas>();
    EXPECT_TRUE(clear) << target.GetSceneObject().Name() << " is covered by " << NameOf(touched);
    return clear;
  }

  // Enough of the active currency for the button's price, set straight on the wallet.
  void AffordPriceOf(const engine::Transform& target) {
    const engine::Transform* child = target.Find("UpgradeWorldUIButton");
    const auto* button = child ? child->GetSceneObject().GetComponent<UpgradeWorldUIButton>() : nullptr;
    ASSERT_NE(button, nullptr) << target.GetSceneObject().Name() << " has a buy button";
    CurrencyData* money = Wallet().GetCurrency(CurrencyType::Money);
    if (money->Currency() < button->Price()) money->SetCurrencyValue(button->Price());
  }

  // A fresh game on a phone of that screen.
  void LaunchOn(ScreenSize size) {
    Close();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    device.screenWidth = size.width;
    device.screenHeight = size.height;
    Launch();
  }

  // The holder's buy button, reached by dragging the view as a finger does, then tapped.
  void TapButtonOf(const std::string& path) {
    engine::SceneObject* holder = Object(path);
    ASSERT_NE(holder, nullptr) << path;
    automation::ViewDragger view(*engine_, kFrame);
    std::string why;
    const auto point = view.Reach(holder->GetTransform().Find("UpgradeWorldUIButton")->GetSceneObject(), true, &why);
    ASSERT_TRUE(point) << path << ": " << why;
    Tap(*point);
    Run(0.5);
  }

  // From the loading screen to the playing game by the first touch, as a new player starts.
  void StartByTouch() {
    GameStateSystem* states = Vantor::GetSystem<GameStateSystem>();
    // Once the loading screen has gone, as a player waits for it.
    for (int i = 0; i < 600 && !automation::LevelTakesTouches(); ++i) Frames(1);
    ASSERT_TRUE(automation::LevelTakesTouches());
    Tap({engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f});
    Run(0.5);
    ASSERT_TRUE(states->IsGamePlaying());
  }
};

TEST_F(TutorialFlowTest, EveryMoneyLineStepIsReachableByTouchOnEveryScreenShape) {
  struct Step {
    const char* target;
    bool (brimlow::TutorialSystem::*done)() const;
  };
  const Step steps[] = {{"Press0Unlock", &brimlow::TutorialSystem::ShowPressMachineTutorial},
                        {"Press0Print0Upgrade", &brimlow::TutorialSystem::ShowPrintMachineTutorial},
                        {"Band0", &brimlow::TutorialSystem::ShowBandTutorial}};
  for (const ScreenSize size : kScreens) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    LaunchOn(size);
    StartByTouch();
    TutorialHandElement* hand = engine::FindObjectOfType<TutorialHandElement>();
    ASSERT_NE(hand, nullptr);

    for (const Step& step : steps) {
      SCOPED_TRACE(step.target);
      // The camera glides to wherever the step needs it.
      Run(1.5);
      engine::Transform* target = hand->Target();
      ASSERT_NE(target, nullptr) << "the hand points at the step's button";
      ASSERT_EQ(target->GetSceneObject().Name(), step.target);
      AffordPriceOf(*target);
      Frames(1);
      Vector2 at;
      if (!AimAt(*target, at)) {
        EXPECT_TRUE(CameraTarget().AllowMovement()) << "a step whose button cannot be tapped leaves the view free";
        break;
      }
      EXPECT_FALSE(CameraTarget().AllowMovement()) << "the step holds the camera on its button";
      Tap(at);
      EXPECT_TRUE((Tutorial().*step.done)()) << "the tap completed the step";
    }
    if (HasFailure()) continue;

    // The warehouse is shown, then the camera is the player's again.
    Run(6);
    EXPECT_TRUE(Tutorial().GetCompletedMoneyTutorial());
    EXPECT_TRUE(CameraTarget().AllowMovement());
    engine::SceneObject* menu = engine::FindSceneObject("MenuUpgradeButton");
    ASSERT_NE(menu, nullptr) << "the upgrades button is on screen";
    const Vector2 centre = menu->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    const engine::SceneObject* touched = TouchedAt(centre);
    ASSERT_TRUE(touched && (touched == menu || touched->GetTransform().IsChildOf(menu->GetTransform())))
        << "a touch on the upgrades button reaches " << NameOf(touched);
    Tap(centre);
    Run(0.5);
    EXPECT_NE(Vantor::GetSystem<PopUpSystem>()->Get<MenuUpgradePopUp>(), nullptr) << "the tap opened the upgrades";
  }
}

// The town's first two steps, opened as the town opens them (reaching them by play takes the
// money line far further): the hand's site must then be in reach wherever the game runs.
TEST_F(TutorialFlowTest, TownStepsBringTheirSitesIntoReachOnEveryScreenShape) {
  for (const ScreenSize size : kScreens) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    LaunchOn(size);
    Tutorial().CompletedPressMachineTutorial();
    Tutorial().CompletedPrintMachineTutorial();
    Tutorial().CompletedBandTutorial();
    StartByTouch();
    TutorialHandElement* hand = engine::FindObjectOfType<TutorialHandElement>();
    MetaSystem* meta = Vantor::GetSystem<MetaSystem>();
    ASSERT_TRUE(hand && meta && meta->CurrentMeta());
    const std::vector<engine::Transform*> sites = meta->CurrentMeta()->TutorialHandTransforms();
    // The worker area's button, the first building's unlock button, its population claim.
    ASSERT_EQ(sites.size(), 3u);
    EXPECT_NE(sites[0]->Parent()->GetSceneObject().GetComponent<LivingTownWorkerArea>(), nullptr);

    EnableLivingTownWorkerAreaOpenEvent::Create().Send();
    Run(1.5);
    Vector2 at;
    EXPECT_EQ(hand->Target(), sites[0]);
    EXPECT_TRUE(AimAt(*sites[0], at));
    EXPECT_FALSE(CameraTarget().AllowMovement());

    EnableLivingTownCityConstructionEvent::Create().Send();
    Run(1.5);
    EXPECT_EQ(hand->Target(), sites[1]);
    EXPECT_TRUE(AimAt(*sites[1], at));
    EXPECT_FALSE(CameraTarget().AllowMovement());
  }
}

// The warehouse's guided steps, for the save of a player who has the money line and the gold
// lane and was offered the warehouse building, its gold steps begun (the building's state as an
// int32, the way the automation stores it): the hand points at the building's unlock, then at
// the first site's, each within a finger's reach with the camera held there, and a tap does it.
TEST_F(TutorialFlowTest, WarehouseStepsAreReachedAndDoneByTouchOnEveryScreenShape) {
  for (const ScreenSize size : kScreens) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    LaunchOn(size);
    Tutorial().CompletedPressMachineTutorial();
    Tutorial().CompletedPrintMachineTutorial();
    Tutorial().CompletedBandTutorial();
    ASSERT_TRUE(automation::SetSaveValue("Construction_WareHouse_ConstructionState", "1", "int32").ok);
    Close();
    Launch();
    StartByTouch();
    Wallet().SetBalance(CurrencyType::Money, 1e9);
    TapButtonOf("PressMachines/Press0Unlock");
    for (int band = 0; band < 4; ++band) TapButtonOf("Bands/Band" + std::to_string(band) + "/Band" + std::to_string(band));
    for (int lane = 1; lane < 5; ++lane) TapButtonOf("PressMachines/PressMachine0/Press0Print" + std::to_string(lane) + "Unlock");
    Tutorial().StartedGoldTutorial();
    Close();

    Launch();
    StartByTouch();
    TutorialHandElement* hand = engine::FindObjectOfType<TutorialHandElement>();
    MetaSystem* meta = Vantor::GetSystem<MetaSystem>();
    ASSERT_TRUE(hand && meta && meta->CurrentMeta());
    const std::vector<engine::Transform*> sites = meta->CurrentMeta()->TutorialHandTransforms();
    ASSERT_EQ(sites.size(), 2u);
    // The twenty gold of the warehouse building's offer, as the guided session credited them.
    Wallet().SetBalance(CurrencyType::Gold, 20);

    Run(2);
    ASSERT_EQ(hand->Target(), sites[0]) << "the hand points at the warehouse building";
    Vector2 at;
    ASSERT_TRUE(AimAt(*sites[0], at));
    EXPECT_FALSE(CameraTarget().AllowMovement()) << "the step holds the camera on its button";
    Tap(at);
    EXPECT_TRUE(Tutorial().ShowWarehouseTutorial()) << "the tap bought the warehouse building";

    Run(2);
    ASSERT_EQ(hand->Target(), sites[1]) << "then the first site";
    ASSERT_TRUE(AimAt(*sites[1], at));
    EXPECT_FALSE(CameraTarget().AllowMovement());
    Tap(at);
    EXPECT_TRUE(Tutorial().GetCompletedGoldTutorial()) << "the tap bought the first site with the gold left";
    EXPECT_EQ(engine::FindObjectOfType<ConstructionsManager>()->Constructions().front()->State(),
              ConstructionState::UnderConstruction);
    Run(4);
    EXPECT_TRUE(CameraTarget().AllowMovement()) << "the view is the player's again";
  }
}

}  // namespace
}  // namespace presswork
