#pragma once
// The investor's authored objects, built by code:
//
//   "InvestorManager"            Saver, InvestorManager (beside the factory, in the game scene)
//     "Investor"                 InvestorController (inactive until it shows up)
//       "Figure", "Van"          a suited figure by its van, drawn with the engine's meshes
//       "InvestorWorldUIButton"  world canvas, BoxCollider, InvestorWorldUIButton
//         "ActiveCurrencyText", "GoldText", "Fill"
//     "InvestorParticle"         ParticleSystem (switched on when the camera arrives)
//
//   HUD: "InvestorCursor"        Button, InvestorCursor
//          "ParentImage"         the pointer ("Arrow", "Fill")

#include "engine/math/Vector.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace presswork {

class InvestorCursor;
class InvestorManager;

// Where the investor stands: on the yard in the middle of the camera's investor view.
inline constexpr engine::Vector3 kInvestorPosition{33, 0, 34};

InvestorManager& AddInvestor(engine::Scene& scene);
InvestorCursor& AddInvestorCursor(engine::SceneObject& hud);

}  // namespace presswork
