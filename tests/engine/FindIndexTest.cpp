// The component index must answer FindObject(s)OfType exactly as the walk of the loaded scenes
// would: the bot's decisions (first found wins ties) depend on the order.
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine::test {
namespace {

// Compares two ways of finding components by type: FindObjectsOfType and FindObjectOfType on one
// side, a fresh ForEachSceneObject walk on the other. The test builds a small hierarchy of active,
// inactive and persistent objects, then changes it step by step, and expectSame demands the same
// pointers in the same order after each step. The steps build on each other, so moving or dropping
// one alters what the later ones cover.
struct Marker : Component {};
struct Special final : Marker {};
struct Other : Component {};

// Builds the reference answer. The callback returns false to keep the walk going, and
// GetComponents adds to out object by object, so the result follows the walk's order.
std::vector<Marker*> Walked(bool includeInactive) {
  std::vector<Marker*> out;
  ForEachSceneObject(includeInactive, [&](SceneObject& o) {
    o.GetComponents<Marker>(out);
    return false;
  });
  return out;
}

class FindIndexTest : public EngineTest {};

TEST_F(FindIndexTest, AnswersInTheWalksOrderThroughEveryKindOfChange) {
  engine.Scenes().SetBuildList({{"Scenes/Extra.scene", [](Scene& s) {
                                   SceneObject::CreateIn(s, "extra").AddComponent<Marker>();
                                 }}});
  SceneObject& keeper = SceneObject::Create("keeper");
  keeper.AddComponent<Marker>();
  engine.Scenes().DontDestroyOnLoad(keeper);  // walked last although made first

  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  SceneObject& a1 = SceneObject::Create("a1", &a.GetTransform());
  SceneObject& a2 = SceneObject::Create("a2", &a.GetTransform());
  SceneObject& a11 = SceneObject::Create("a11", &a1.GetTransform());
  // Made in an order unlike the walk's: children before parents, two on one object, a subclass.
  a11.AddComponent<Marker>();
  a2.AddComponent<Special>();
  a2.AddComponent<Other>();
  a2.AddComponent<Marker>();
  a.AddComponent<Marker>();
  b.AddComponent<Marker>();
  SceneObject& hidden = SceneObject::Create("hidden", &b.GetTransform());
  hidden.AddComponent<Marker>();
  hidden.SetActive(false);
  SceneObject& doomed = SceneObject::Create("doomed");
  doomed.AddComponent<Marker>();
  SceneObject::Create("doomedChild", &doomed.GetTransform()).AddComponent<Marker>();

  const auto expectSame = [](const char* step) {
    SCOPED_TRACE(step);
    for (bool inactive : {false, true}) {
      std::vector<Marker*> indexed;
      FindObjectsOfType(indexed, inactive);
      const std::vector<Marker*> walked = Walked(inactive);
      EXPECT_EQ(indexed, walked) << "includeInactive " << inactive;
      EXPECT_EQ(FindObjectOfType<Marker>(inactive), walked.empty() ? nullptr : walked.front());
    }
  };
  expectSame("as made");
  // Guards against two empty answers agreeing. The eight are keeper, a11, a2 twice (its Special
  // counts as a Marker), a, b, doomed and doomedChild; hidden is inactive and would be the ninth.
  ASSERT_EQ(Walked(false).size(), 8u);

  a2.GetTransform().SetAsFirstSibling();
  b.GetTransform().SetAsFirstSibling();
  expectSame("siblings and roots reordered");
  // No component comes or goes here: only a11's place in the walk changes, from under a1 to under
  // b.
  a11.GetTransform().SetParent(&b.GetTransform());
  expectSame("reparented");
  Destroy(doomed);
  expectSame("object queued for destruction, with its child");
  Destroy(*a2.GetComponent<Special>());
  expectSame("component queued for destruction");
  Step();
  expectSame("destroyed at the end of the frame");
  engine.Scenes().LoadScene("Extra", LoadSceneMode::Additive);
  expectSame("a scene loaded after the persistent one");
  b.SetActive(false);
  expectSame("a root deactivated");
  // Asks for inactive ones too, so an empty answer cannot come from b being switched off. The
  // plain Marker still on a2 must not turn up as a Special.
  std::vector<Special*> specials;
  FindObjectsOfType(specials, true);
  EXPECT_TRUE(specials.empty()) << "the only subclass component was destroyed";
}

}  // namespace
}  // namespace engine::test
