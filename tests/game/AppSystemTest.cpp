/*
 * Checks the start-up settings an AppSystem component applies: frame rate, quality, log filter,
 * tween capacities and screen behaviour. A headless engine is built around made-up device facts,
 * the component is added to a scene object, and the tests read the values back from the engine's
 * static interfaces. The last test runs two engines in turn over one prefs folder, so a saved
 * choice has to come back from disk.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/tween/TweenManager.h"
#include "TestFolder.h"
#include "engine/storage/FilePrefsBackend.h"
#include "engine/storage/Prefs.h"
#include "src/app/AppSystem.h"
#include "src/app/settings/BatterySaver.h"

namespace presswork {
namespace {

TEST(AppSystemTest, FrameRateDependsOnProcessorsAndScreenWidth) {
  struct Case {
    int processors, width, fps;
  };
  // Thirty frames need both a single processor and a narrow screen: two processors at 540 already
  // give 60, and so does one processor at 720.
  for (const Case& c : {Case{1, 540, 30}, Case{1, 600, 30}, Case{2, 540, 60}, Case{1, 720, 60}, Case{8, 1080, 60}}) {
    engine::DeviceFacts device;
    device.processorCount = c.processors;
    device.screenWidth = c.width;
    EXPECT_EQ(AppSystem::FrameRateFor(device), c.fps) << c.processors << " processors, " << c.width << " px";
  }
}

TEST(AppSystemTest, StartAppliesTheSettings) {
  engine::DeviceFacts phone;
  phone.processorCount = 1;
  phone.screenWidth = 540;
  engine::Engine e(std::make_unique<engine::HeadlessPlatform>(phone));
  AppSettings settings;
  settings.qualityLevel = AppQuality::Medium;
  settings.logFilterType = engine::LogType::Warning;
  engine::SceneObject::Create("App").AddComponent<AppSystem>(settings);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
  EXPECT_EQ(engine::Application::QualityLevel(), 1);
  EXPECT_EQ(engine::Logger::Get().Filter(), engine::LogType::Warning);
  EXPECT_EQ(e.Tweens().TweenerCapacity(), 250);
  EXPECT_EQ(e.Tweens().SequenceCapacity(), 100);
  EXPECT_TRUE(engine::Application::Settings().screenNeverSleeps);
  EXPECT_FALSE(engine::Application::Settings().touchesAsMouse);
  // The logger is reached through a static Get, not through the engine, so the Warning filter must
  // not be left set for whatever runs next in the process.
  engine::Logger::Get().SetFilter(engine::LogType::Exception);
  e.Quit();
}

TEST(AppSystemTest, TheBatterySaverCapsTheFrameRateAtOnceAndFromTheNextStart) {
  const std::string folder = test::FreshTestFolder("battery");
  engine::DeviceFacts laptop;
  laptop.processorCount = 8;
  laptop.screenWidth = 1080;
  {
    engine::Engine e(std::make_unique<engine::HeadlessPlatform>(laptop));
    engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/prefs"));
    engine::SceneObject::Create("App").AddComponent<AppSystem>();
    EXPECT_FALSE(BatterySaverOn());
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    SetBatterySaver(true);
    EXPECT_EQ(engine::Application::TargetFrameRate(), 30) << "the toggle applies at once";
    // This engine quits and is destroyed with its scope before the next one opens the same prefs
    // folder.
    e.Quit();
  }
  engine::Engine e(std::make_unique<engine::HeadlessPlatform>(laptop));
  engine::Prefs::Open(std::make_unique<engine::FilePrefsBackend>(folder + "/prefs"));
  engine::SceneObject::Create("App").AddComponent<AppSystem>();
  EXPECT_TRUE(BatterySaverOn()) << "the choice is saved";
  EXPECT_EQ(engine::Application::TargetFrameRate(), 30);
  // With the saver on, 30 is a ceiling, not a fixed rate: 24 stays 24, while -1 counts as no limit
  // and becomes 30.
  for (const auto& [device, capped] : {std::pair{60, 30}, std::pair{30, 30}, std::pair{24, 24}, std::pair{-1, 30}})
    EXPECT_EQ(CappedFrameRate(device), capped) << device;
  SetBatterySaver(false);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
  EXPECT_EQ(CappedFrameRate(-1), -1);
  e.Quit();
}

}  // namespace
}  // namespace presswork
