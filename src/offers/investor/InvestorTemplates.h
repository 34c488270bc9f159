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

// Where the investor stands: on the yard in the middle of the camera's investor view. The camera
// looks down at 60 degrees from its mount over the view's point, so the investor stands some
// sixteen units short of that point along the floor, its button then in the middle of the picture
// below the HUD's panels, whichever way the screen is held.
inline constexpr engine::Vector3 kInvestorPosition{44, 0, 32.4f};

InvestorManager& AddInvestor(engine::Scene& scene);
InvestorCursor& AddInvestorCursor(engine::SceneObject& hud);

}  // namespace presswork
