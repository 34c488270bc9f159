#pragma once
// The scenes of the game's build list.

#include <vector>

#include "engine/core/SceneManager.h"
#include "src/game/GameData.h"

namespace presswork {

// Build index 0: the bootstrap, which goes straight on to the start-up scene; build index 1:
// the start-up scene holding the systems; then the permanent scenes and the game scene.
std::vector<engine::SceneDefinition> GameBuildList(const GameData& data);

}  // namespace presswork
