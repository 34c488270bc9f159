/*
 * Launches the game and checks the town's layout as flat rectangles on the x/z plane, ignoring
 * height. Keep-out rectangles for the road, the building plots and the worker areas go into one
 * list, and each part of the greenery mesh is then tested against that whole list. Mesh shapes are
 * placed by adding the position of the scene object they belong to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FactoryFixture.h"
#include "engine/core/Find.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "src/town/LivingTownWorkerArea.h"
#include "src/town/TownTemplate.h"

namespace presswork {
namespace {

using engine::Vector3;

class TownLookTest : public test::FactoryTest {};

struct Footprint {
  float minX, maxX, minZ, maxZ;
  // The comparisons are strict, so rectangles that only share an edge do not overlap.
  bool Overlaps(const Footprint& o) const { return minX < o.maxX && o.minX < maxX && minZ < o.maxZ && o.minZ < maxZ; }
};

// Size is the full extent, so half goes to each side: centre x 4 and width 2 give 3..5. Rotation
// and scale are not applied.
Footprint Of(const engine::MeshPart& part, Vector3 at) {
  const Vector3 c = at + part.offset;
  return {c.x - part.size.x * 0.5f, c.x + part.size.x * 0.5f, c.z - part.size.z * 0.5f, c.z + part.size.z * 0.5f};
}

// The trees, lamps and hedge between the plots keep off every plot, the road and the worker
// area, so buildings, their buttons and the traffic stay in sight; every plot has its lot.
TEST_F(TownLookTest, TownGreeneryKeepsOffThePlotsTheRoadAndTheWorkerArea) {
  Launch();
  const TownRoot* root = engine::FindObjectOfType<TownRoot>();
  ASSERT_NE(root, nullptr);
  engine::Transform* ground = root->GetTransform().Find("Ground");
  ASSERT_NE(ground, nullptr);
  engine::Transform* trees = ground->Find("Trees");
  ASSERT_NE(trees, nullptr);
  ASSERT_EQ(trees->GetSceneObject().GetComponent<engine::MeshRenderer>()->mesh, "TownTrees");

  std::vector<Footprint> keepOff;
  for (const engine::MeshPart& part : engine::MeshLibrary::ShapeFor("TownGround").parts)
    if (part.slot == engine::MaterialSlot::Dark) keepOff.push_back(Of(part, ground->Position()));  // the road
  // The road is picked out by its material slot alone, so a second dark part in the ground mesh
  // stops the test here.
  ASSERT_EQ(keepOff.size(), 1u);
  const engine::Transform* buildings = root->GetTransform().Find("Buildings");
  ASSERT_NE(buildings, nullptr);
  for (size_t i = 0; i < buildings->ChildCount(); ++i) {
    const engine::Transform* building = buildings->GetChild(i);
    const engine::Transform* lot = building->Find("Lot");
    ASSERT_NE(lot, nullptr) << building->GetSceneObject().Name();
    const Vector3 p = building->Position();
    // Each plot is a 5.8 by 5.8 square centred on its building; one at x 10 covers 7.1..12.9.
    keepOff.push_back({p.x - 2.9f, p.x + 2.9f, p.z - 2.9f, p.z + 2.9f});
  }
  // One road plus twenty plots, counted before the worker areas join the list.
  EXPECT_EQ(keepOff.size(), 21u);
  std::vector<LivingTownWorkerArea*> areas;
  engine::FindObjectsOfType(areas, true);
  for (const LivingTownWorkerArea* area : areas)
    for (const engine::MeshPart& part : engine::MeshLibrary::ShapeFor("Town_WorkerArea").parts)
      keepOff.push_back(Of(part, area->GetTransform().Position()));

  const std::vector<engine::MeshPart> greenery = engine::MeshLibrary::ShapeFor("TownTrees").parts;
  // Keeps the loop below from passing on an empty or nearly empty mesh.
  ASSERT_GT(greenery.size(), 100u);
  for (const engine::MeshPart& part : greenery) {
    const Footprint f = Of(part, trees->Position());
    for (const Footprint& k : keepOff)
      EXPECT_FALSE(f.Overlaps(k)) << "a part at " << part.offset.x << ", " << part.offset.z << " stands in the way of " << k.minX << ".." << k.maxX << ", " << k.minZ << ".." << k.maxZ;
  }
}

}  // namespace
}  // namespace presswork
