/*
 * Drives SceneSystem on a real engine whose build list holds four empty scenes, and checks name
 * lookup, slots, unload order and permanent scenes. Loading takes several frames, so Load() steps
 * the engine until the completion callback fires. A journal subscribed to the four scene events
 * keeps them in the order of arrival, and the tests compare that list as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "src/app/scenes/SceneSystem.h"
#include "src/framework/events/SceneEvents.h"

namespace presswork {
namespace {

// Every line holds the scene's bare name, such as "loaded Art", not its build path.
struct SceneJournal {
  std::vector<std::string> lines;
  void OnLoaded(SceneLoadedEvent& e) { lines.push_back("loaded " + e.Scene->Name()); }
  void OnGameLoaded(GameSceneLoadedEvent& e) { lines.push_back("game loaded " + e.Scene->Name()); }
  void OnUnloaded(SceneUnloadedEvent& e) { lines.push_back("unloaded " + e.Scene->Name()); }
  void OnGameUnloaded(GameSceneUnloadedEvent& e) { lines.push_back("game unloaded " + e.Scene->Name()); }
};

class SceneSystemTest : public engine::test::EngineTest {
 protected:
  void SetUp() override {
    engine.GetPlatform().SetPersistentDataPath(::testing::TempDir());
    engine.Scenes().SetBuildList({{"Scenes/Boot.scene", {}},
                                  {"Scenes/Main/Game.scene", {}},
                                  {"Scenes/Art.scene", {}},
                                  {"Scenes/Hud.scene", {}}});
    // The first list names the permanent scenes and the second the game scenes, so Hud opens by
    // itself and Game is the one scene that raises the game events.
    scenes = &engine::SceneObject::Create("Scenes").AddComponent<SceneSystem>(
        std::vector<SceneReference>{{"Scenes/Hud.scene"}}, std::vector<SceneReference>{{"Scenes/Main/Game.scene"}});
    // Registered before the first step, so the load of the permanent scene is heard too.
    EventManager::RegisterHandler(&journal, &SceneJournal::OnLoaded);
    EventManager::RegisterHandler(&journal, &SceneJournal::OnGameLoaded);
    EventManager::RegisterHandler(&journal, &SceneJournal::OnUnloaded);
    EventManager::RegisterHandler(&journal, &SceneJournal::OnGameUnloaded);
  }
  void TearDown() override { engine.Quit(); }
  void Load(const std::string& name, int slot) {
    bool done = false;
    scenes->LoadScene(name, slot, LoadingType::None, [&] { done = true; });
    // The limit of 30 frames turns a load that does not finish into a failure instead of an
    // endless loop.
    for (int i = 0; i < 30 && !done; ++i) Step();
    ASSERT_TRUE(done) << name;
  }
  SceneSystem* scenes = nullptr;
  SceneJournal journal;
};

TEST_F(SceneSystemTest, ScenesAreValidByPathOrBareName) {
  EXPECT_TRUE(scenes->IsSceneValid("Scenes/Main/Game.scene"));
  EXPECT_TRUE(scenes->IsSceneValid("Game"));
  // A name matches as the full path or as the last part without its extension; a partial path
  // matches neither.
  EXPECT_FALSE(scenes->IsSceneValid("Main/Game"));
  EXPECT_FALSE(scenes->IsSceneValid("Nowhere"));
}

TEST_F(SceneSystemTest, LoadingIntoAnOccupiedSlotUnloadsItAndEverySceneAfterIt) {
  Load("Scenes/Main/Game.scene", 0);
  Load("Scenes/Art.scene", 1);
  // Hud is open as well but missing from this list, because permanent scenes occupy no slot.
  EXPECT_EQ(scenes->ActiveScenes(), (std::vector<std::string>{"Scenes/Main/Game.scene", "Scenes/Art.scene"}));
  EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Art") << "the last additive scene becomes active";
  journal.lines.clear();
  Load("Scenes/Main/Game.scene", 0);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"unloaded Art", "game unloaded Game", "unloaded Game",
                                                     "game loaded Game", "loaded Game"}))
      << "the last scene goes first; a game scene's own event comes just before the general one";
  EXPECT_EQ(scenes->ActiveScenes(), (std::vector<std::string>{"Scenes/Main/Game.scene"}));
}

TEST_F(SceneSystemTest, AnInvalidSceneWarnsAndNeverCallsBack) {
  engine::test::LogRecorder log;
  bool called = false;
  scenes->LoadScene("Nowhere", 0, LoadingType::None, [&] { called = true; });
  // Gives a wrongly queued load five frames in which to call back.
  Step(5);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("Nowhere is not a valid scene!"));
}

TEST_F(SceneSystemTest, PermanentScenesLoadAtStartWithOnlyTheGeneralEvent) {
  Step();  // the start step loads the permanent scenes
  EXPECT_TRUE(scenes->IsSceneOpen("Hud"));
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded Hud"}));
  scenes->LoadPermanentScenes();  // already open: skipped
  // A second copy of Hud would make the count three.
  EXPECT_EQ(engine.Scenes().SceneCount(), 2) << "the engine's first scene and the permanent one";
}

}  // namespace
}  // namespace presswork
