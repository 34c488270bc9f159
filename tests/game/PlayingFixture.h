#pragma once
// A whole game past the player's first touch on a 540 x 960 phone, with the HUD on screen, and a
// finger that touches what shows at a path as a player would.

#include <gtest/gtest.h>

#include <string>

#include "FactoryFixture.h"
#include "src/automation/Finger.h"

namespace presswork::test {

class PlayingTest : public FactoryTest {
 protected:
  void Play() {
    Launch();
    engine::Screen::SetSize(540, 960);
    Run(2);
    const auto surface = automation::TouchPointOf("InputCanvas", nullptr);
    ASSERT_TRUE(surface);
    automation::Tap(*engine_, *surface, kFrame);
    Run(1);
  }
  void Touch(const std::string& path) {
    std::string error;
    const auto point = automation::TouchPointOf(path, &error);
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
