#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "engine/core/Find.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"
#include "src/app/states/GameStateSystem.h"
#include "src/app/windows/PopUpSystem.h"
#include "src/automation/Interactive.h"
#include "src/camera/LevelCameraTarget.h"
#include "src/economy/CurrencySystem.h"
#include "src/framework/systems/Vantor.h"
#include "src/offers/OfferPopUps.h"
#include "src/production/buttons/PressMachineUnlockButton.h"
#include "src/production/buttons/PrintMachineUpgradeButton.h"
#include "src/progression/TutorialSystem.h"
#include "src/town/LivingTownBuilding.h"
#include "src/town/TownTemplate.h"

namespace presswork {
namespace {

using engine::Vector2;
using engine::Vector3;

struct ScreenSize {
  int width, height;
};
// Wide screens: a window, and a phone held sideways.
constexpr std::array<ScreenSize, 2> kWideSizes{{{960, 540}, {844, 390}}};

class CameraDragTest : public test::FactoryTest {
 protected:
  // Up, started, and with the loading screen gone, which takes every touch while it shows.
  void Play() {
    Launch();
    Run(3);
    Vantor::GetSystem<GameStateSystem>()->StartGame();
    for (int i = 0; i < 600 && !automation::LevelTakesTouches(); ++i) Frames(1);
    ASSERT_TRUE(automation::LevelTakesTouches());
  }
  // A game past its guided start (which holds the view), come back to.
  void LaunchPastTheGuidedStart(ScreenSize size) {
    device.screenWidth = size.width;
    device.screenHeight = size.height;
    Play();
    auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
    tutorial->CompletedPressMachineTutorial();
    tutorial->CompletedPrintMachineTutorial();
    tutorial->CompletedBandTutorial();
    Part<PressMachineUnlockButton>("PressMachines/Press0Unlock").Onclick();
    Wallet().SetBalance(CurrencyType::Money, 1e6);
    Part<PrintMachineUpgradeButton>("PressMachines/PressMachine0/Press0Print0Upgrade").OnClick();
    Run(1);
    Close();
    Play();
  }
  // One finger's drag by `by` pixels in `steps` moves, a few frames each; after each move `seen`
  // looks at the picture.
  template <class Seen>
  void Drag(Vector2 from, Vector2 by, int steps, Seen seen) {
    ClaimTheFreeSpeedOffer();
    engine::Input::QueuePointerDown(0, from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::QueuePointerMove(0, from + by * (static_cast<float>(i) / steps));
      Frames(4);
      seen(i);
    }
    engine::Input::QueuePointerUp(0, from + by);
    Frames(1);
  }
  // The offer comes up a while into a session and holds every touch until it is answered.
  void ClaimTheFreeSpeedOffer() {
    auto* popUps = Vantor::GetSystem<PopUpSystem>();
    if (!popUps->IsActivePopUp()) return;
    if (FreeSpeedOfferPopUp* offer = popUps->Get<FreeSpeedOfferPopUp>()) offer->ClaimButton();
    Run(1);
  }
  const LevelCameraTarget& Target() { return *engine::FindObjectOfType<LevelCameraTarget>(); }
};

// Backed out to the far end of the floor on a wide screen, a player drags the picture down to
// bring the town in from the top: every building's point in the picture follows the finger down
// at every step of the drag (none slides up, away from it, while the camera comes down), and the
// town ends in view.
TEST_F(CameraDragTest, FromTheFarEndADragTowardTheTownBringsEveryBuildingDownWithTheFinger) {
  for (const ScreenSize size : kWideSizes) {
    const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(where);
    LaunchPastTheGuidedStart(size);
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // Between the bars, and long enough that the first drag breaks away from the factory view's
    // snap.
    const Vector2 low{w * 0.5f, h * 0.2f}, high{w * 0.5f, h * 0.8f};
    for (int i = 0; i < 60 && Target().GetTransform().Position().x < Target().AreaBounds().max.x; ++i)
      Drag(low, high - low, 10, [](int) {});
    Run(2);
    const auto& bounds = Target().AreaBounds();
    ASSERT_FLOAT_EQ(Target().GetTransform().Position().x, bounds.max.x) << "dragged up to the far end";

    const TownRoot* town = engine::FindObjectOfType<TownRoot>();
    ASSERT_NE(town, nullptr);
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto& buildings = town->GetParts().buildings;
    std::vector<float> last;
    for (const LivingTownBuilding* b : buildings) last.push_back(camera->WorldToScreenPoint(b->GetTransform().Position()).y);
    int steps = 0, against = 0;
    for (int i = 0; i < 60 && Target().GetTransform().Position().x > bounds.min.x; ++i)
      Drag(high, low - high, 10, [&](int) {
        ++steps;
        for (size_t k = 0; k < buildings.size(); ++k) {
          const float y = camera->WorldToScreenPoint(buildings[k]->GetTransform().Position()).y;
          if (y > last[k] && against++ < 5)
            ADD_FAILURE() << buildings[k]->GetSceneObject().Name() << " went from " << last[k] << " to " << y
                          << " px with the finger going down, the target at x "
                          << Target().GetTransform().Position().x;
          last[k] = y;
        }
      });
    EXPECT_EQ(against, 0) << "steps of a building against the finger, of " << steps * buildings.size();
    EXPECT_FLOAT_EQ(Target().GetTransform().Position().x, bounds.min.x) << "dragged all the way over the town";
    const Vector3 first = camera->WorldToViewportPoint(buildings.front()->GetTransform().Position());
    EXPECT_TRUE(first.z > 0 && first.x > 0 && first.x < 1 && first.y > 0 && first.y < 1)
        << buildings.front()->GetSceneObject().Name() << " ends at " << first.x << ", " << first.y << " of the screen";
    Close();
    std::filesystem::remove_all(folder);
    folder = test::FreshTestFolder("factory");
  }
}

}  // namespace
}  // namespace presswork
