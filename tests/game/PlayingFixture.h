#pragma once
// A whole game played by touch by a player who is past the guided first session: the finger
// reaches what it touches as a player does, dragging the view to a world object first.

#include <gtest/gtest.h>

#include <string>

#include "FactoryFixture.h"
#include "Interruptions.h"
#include "engine/render/Camera.h"
#include "src/automation/Finger.h"
#include "src/automation/ViewDragger.h"
#include "src/progression/TutorialSystem.h"

namespace presswork::test {

class PlayingTest : public FactoryTest {
 protected:

  // On a screen of that size; the guided steps are done before the first touch starts the game.
  void StartPlaying(int width, int height) {
    Launch();
    engine::Screen::SetSize(width, height);
    Run(1);
    auto* tutorial = Vantor::GetSystem<brimlow::TutorialSystem>();
    tutorial->CompletedPressMachineTutorial();
    tutorial->CompletedPrintMachineTutorial();
    tutorial->CompletedBandTutorial();
    tutorial->CompletedWarehouseTutorial();
    tutorial->CompletedBuildTutorial();
    Touch("InputCanvas");
  }

  // On a 540 x 960 phone, past the player's first touch, with the guided steps as a new player
  // has them.
  void Play() {
    Launch();
    engine::Screen::SetSize(540, 960);
    Run(2);
    const auto surface = automation::TouchPointOf("InputCanvas", nullptr);
    ASSERT_TRUE(surface);
    automation::Tap(*engine_, *surface, kFrame);
    Run(1);
  }

  // A finger's tap where the path shows, then a little over half a second of play. What comes up
  // on its own (the free speed run, an offer, the rating window) is answered first, as a player
  // would.
  void Touch(const std::string& path) {
    const auto answer = [&] { return AnswerInterruptions(*engine_, kFrame, path, [this] { Run(0.6); }); };
    answer();
    engine::SceneObject* o = automation::FindByPath(path);
    ASSERT_NE(o, nullptr) << path << " is not there";
    automation::ViewDragger dragger(*engine_, kFrame);
    std::string error;
    auto point = dragger.Reach(*o, true, &error);
    // Something may have come up while the view moved.
    if (!point && answer()) point = dragger.Reach(*o, true, &error);
    ASSERT_TRUE(point) << error;
    automation::Tap(*engine_, *point, kFrame);
    Run(0.6);
  }

  void TearDown() override {
    if (engine_) engine::Screen::ClearSize();
    FactoryTest::TearDown();
  }
};

}  // namespace presswork::test
