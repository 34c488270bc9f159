#pragma once
// The scenes of the game's build list.

#include <vector>

#include "engine/core/SceneManager.h"
#include "src/app/windows/WindowSystem.h"
#include "src/game/GameData.h"

namespace engine {
class SceneObject;
}

namespace presswork {

// The window system's templates: the shell's windows, the game's HUD and the meta-change curtain.
std::vector<WindowTemplate> GameWindowTemplates();

// The systems that keep the game's state, on the start-up scene's systems object in their order:
// the wallet (with the curtain over its turns), the menu upgrades, the machines and the bands,
// the guided session's progress, game time and the offline earnings.
void AddGameStateSystems(engine::SceneObject& systems, const GameData& data);

// Build index 0: the bootstrap, where the publishing SDK starts its packages and then loads the
// start-up scene; build index 1:
// the start-up scene holding the systems; then the permanent scenes and the game scene.
std::vector<engine::SceneDefinition> GameBuildList(const GameData& data);

}  // namespace presswork
