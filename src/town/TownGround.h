#pragma once
// The ground the living town stands on: lawns and streets in the town's look, from the edge of
// the factory floor out past the last plots.

#include <string>

#include "engine/math/Vector.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace presswork {

// townOrigin: the town root's local position, from which the ground's place in the world is
// found; lookName: the town's look ("Modern", "Neon", "Rome", "Future").
engine::MeshRenderer& AddTownGround(engine::Transform& townRoot, engine::Vector3 townOrigin, const std::string& lookName);

}  // namespace presswork
