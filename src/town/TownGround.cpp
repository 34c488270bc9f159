#include "src/town/TownGround.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace presswork {

namespace {
// The town's part of the world: x -50 .. -8 beyond the lanes, z -6 .. 100, its top at the
// buildings' feet.
constexpr engine::Vector3 kGroundCentre{-29, 0, 47};
}  // namespace

engine::MeshRenderer& AddTownGround(engine::Transform& townRoot, engine::Vector3 townOrigin, const std::string& lookName) {
  engine::SceneObject& o = engine::SceneObject::Create("Ground", &townRoot);
  o.GetTransform().SetLocalPosition(kGroundCentre - townOrigin);
  engine::SceneObject::Create("Trees", &o.GetTransform()).AddComponent<engine::MeshRenderer>("TownTrees", "TownTrees_" + lookName);
  return o.AddComponent<engine::MeshRenderer>("TownGround", "TownGround_" + lookName);
}

}  // namespace presswork
