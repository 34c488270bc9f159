#pragma once
// The whole game as a returning player starts it: the consent given on an earlier start, so a
// test of the game itself starts at the factory, not at the consent window. Tests of the first
// start itself use GameBuildList.

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "src/game/StartupScene.h"
#include "src/sdk/attribution/GDPRManager.h"

namespace presswork::test {

inline std::vector<engine::SceneDefinition> ConsentedGameBuildList(const GameData& data) {
  std::vector<engine::SceneDefinition> list = GameBuildList(data);
  // Stored as the bootstrap builds, after whatever preferences the test opened.
  list[0].build = [bootstrap = std::move(list[0].build)](engine::Scene& scene) {
    engine::Prefs::SetInt(GDPRManager::GDPR_SAVE_KEY, 1);
    bootstrap(scene);
  };
  return list;
}

// Frames until the start-up scene is in: the SDK starts on the first frame and hands over to it
// on the next.
inline void RunUntilStartupScene(engine::Engine& engine, double frame = 1.0 / 60) {
  for (int i = 0; i < 60 && !engine.Scenes().GetSceneByName("Startup"); ++i) engine.Frame(frame);
}

}  // namespace presswork::test
