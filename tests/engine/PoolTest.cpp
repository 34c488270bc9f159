/*
 * Tests two pools. The generic one hands out plain numbers here, so reuse shows as a number coming
 * back, and its callbacks write a journal. The scene object pool is tested with a probe that
 * records its hooks and its place when enabled. In both, CountAll covers the instances handed out
 * and those parked, and drops when one is destroyed.
 */
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/pool/Pool.h"
#include "engine/pool/SceneObjectPool.h"

namespace engine::test {
namespace {

// Instances are numbers handed out by create; every callback is journaled.
struct Journal {
  int created = 0;
  std::vector<std::string> lines;
};

// The callbacks hold the journal by reference, so it must be declared before the pool and outlive
// it. Instances are numbered from 1 in the order of creation, which lets the tests name them in
// advance.
Pool<int> NumberPool(Journal& j, bool collectionCheck = true, size_t maxSize = 10000) {
  return Pool<int>([&j] { return ++j.created; },
                   [&j](int& i) { j.lines.push_back("get " + std::to_string(i)); },
                   [&j](int& i) { j.lines.push_back("release " + std::to_string(i)); },
                   [&j](int& i) { j.lines.push_back("destroy " + std::to_string(i)); }, collectionCheck, 4,
                   maxSize);
}

TEST(PoolTest, CreatesWhenEmptyAndReusesTheLastReleased) {
  Journal j;
  Pool<int> pool = NumberPool(j);
  const int a = pool.Get();
  const int b = pool.Get();
  pool.Release(a);
  pool.Release(b);
  // The last one released comes out first: 2, then 1.
  EXPECT_EQ(pool.Get(), b);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), 3) << "empty again: a new instance";
  EXPECT_EQ(j.lines, (std::vector<std::string>{"get 1", "get 2", "release 1", "release 2", "get 2", "get 1", "get 3"}));
  EXPECT_EQ(pool.CountAll(), 3u);
  EXPECT_EQ(pool.CountActive(), 3u);
  EXPECT_EQ(pool.CountInactive(), 0u);
}

TEST(PoolTest, DoubleReleaseLogsAnErrorAndChangesNothing) {
  Journal j;
  Pool<int> pool = NumberPool(j);
  const int a = pool.Get();
  // Takes number 2 and keeps it out, so the next new instance is 3.
  pool.Get();
  pool.Release(a);
  // Starts after the valid release, so the single entry must come from the duplicate.
  LogRecorder log;
  pool.Release(a);
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, LogType::Error);
  EXPECT_EQ(pool.CountInactive(), 1u);
  // Number 2 is still out. Counting the duplicate release as well would bring this to 0.
  EXPECT_EQ(pool.CountActive(), 1u);
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.Get(), 3) << "a was pooled once, so it is not handed out twice";
}

TEST(PoolTest, BeyondMaxSizeReleasedInstancesAreDestroyedAndClearKeepsActiveCounted) {
  Journal j;
  // The limit of 2 applies to parked instances, not to those handed out: three can be out at once.
  // The third release finds two parked, so 3 is destroyed and CountAll falls from 3 to 2.
  Pool<int> pool = NumberPool(j, true, 2);
  for (int i = 0; i < 3; ++i) pool.Get();
  pool.Release(1);
  pool.Release(2);
  pool.Release(3);
  EXPECT_EQ(j.lines.back(), "destroy 3");
  EXPECT_EQ(pool.CountAll(), 2u);
  EXPECT_EQ(pool.CountInactive(), 2u);

  // Hands out 2, the last one parked, which leaves 1 as the one instance for Clear to destroy.
  pool.Get();  // one out while the rest is cleared
  j.lines.clear();
  pool.Clear();
  EXPECT_EQ(j.lines, (std::vector<std::string>{"destroy 1"}));
  EXPECT_EQ(pool.CountAll(), 1u);
  EXPECT_EQ(pool.CountActive(), 1u);
}

TEST(PoolTest, MoveOnlyInstancesAreReused) {
  Pool<std::unique_ptr<int>> pool([] { return std::make_unique<int>(7); });
  auto first = pool.Get();
  // Remembers the raw address, because the unique_ptr is empty after the move into the pool.
  const int* address = first.get();
  pool.Release(std::move(first));
  EXPECT_EQ(pool.Get().get(), address);
}

// Records each hook with where the object stood and under which parent.
struct PoolProbe : Component {
  // Must be set before Awake, which writes through it. The template's builder does so while
  // nothing wakes yet.
  std::vector<std::string>* lines = nullptr;
  void Awake() override { lines->push_back("Awake"); }
  void OnEnable() override {
    const Transform* parent = GetTransform().Parent();
    // The cast to int cuts the decimals, giving "10" instead of "10.000000".
    lines->push_back("OnEnable under " + (parent ? parent->GetSceneObject().Name() : std::string("none")) +
                     " at x=" + std::to_string(static_cast<int>(GetTransform().Position().x)));
  }
  void OnDisable() override { lines->push_back("OnDisable"); }
};

// Quitting in TearDown runs the probes' last hooks while the journal still exists.
class SceneObjectPoolTest : public EngineTest {
 protected:
  void TearDown() override { engine.Quit(); }
  std::vector<std::string> lines;
  // This member is destroyed after TearDown, so the pool's destructor runs when the engine has
  // already quit.
  SceneObjectPool pool{Template{"Sheet", [this](SceneObject& root) { root.AddComponent<PoolProbe>().lines = &lines; }}};
};

TEST_F(SceneObjectPoolTest, GetInstantiatesPlacesThenActivatesAndReleaseParksUnderTheRoot) {
  SceneObject& holder = SceneObject::Create("holder");
  holder.GetTransform().SetPosition({10, 0, 0});
  pool.Prewarm(1);
  EXPECT_TRUE(lines.empty()) << "a pooled instance does not wake";

  SceneObject& a = pool.Get(&holder.GetTransform());
  EXPECT_TRUE(a.ActiveInHierarchy());
  // Awake comes with the first activation, not with Prewarm. The second Get below records OnEnable
  // alone, since the same object does not wake twice.
  EXPECT_EQ(lines, (std::vector<std::string>{"Awake", "OnEnable under holder at x=10"}));
  lines.clear();

  pool.Release(a);
  EXPECT_FALSE(a.ActiveSelf());
  EXPECT_EQ(a.GetTransform().Parent(), &pool.Root()->GetTransform());
  EXPECT_EQ(lines, (std::vector<std::string>{"OnDisable"}));
  lines.clear();

  SceneObject& again = pool.Get({3, 0, 0}, Quaternion::Identity());
  // Ids are compared to show that this is the same object and not a new one in its place.
  EXPECT_EQ(again.Id(), a.Id());
  EXPECT_EQ(lines, (std::vector<std::string>{"OnEnable under none at x=3"})) << "placed before it is enabled";
  EXPECT_EQ(pool.CountAll(), 1u);
  EXPECT_EQ(pool.CountActive(), 1u);

  pool.Release(again);
  LogRecorder log;
  pool.Release(again);
  EXPECT_TRUE(log.Contains("already in the pool"));
  EXPECT_EQ(pool.CountInactive(), 1u);
}

TEST_F(SceneObjectPoolTest, ObjectsDestroyedWhilePooledAreNeverHandedOut) {
  struct Case {
    const char* label;
    void (*destroy)(SceneObject&);
  };
  const Case cases[] = {{"destroyed now", [](SceneObject& o) { DestroyImmediate(o); }},
                        {"queued for destruction", [](SceneObject& o) { Destroy(o); }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SceneObject& pooled = pool.Get();
    // Keeps the id readable after the object is destroyed, when the plain reference may no longer
    // be used.
    const Ref<SceneObject> ref(&pooled);
    pool.Release(pooled);
    c.destroy(pooled);
    SceneObject& fresh = pool.Get();
    EXPECT_NE(fresh.Id(), ref.Id());
    EXPECT_FALSE(fresh.IsDestroying());
    EXPECT_EQ(pool.CountAll(), 1u) << "the dead one is no longer counted";
    pool.Release(fresh);
    // Ends a frame so that a queued destruction is carried out before the pool is used again.
    Step();
  }
  // The root goes too (say with its scene): the pool makes a new one.
  DestroyImmediate(*pool.Root());
  // The object parked in the loop was a child of the root and went with it, so the pool has to
  // supply another.
  SceneObject& fresh = pool.Get();
  EXPECT_TRUE(fresh.ActiveInHierarchy());
  pool.Release(fresh);
  ASSERT_NE(pool.Root(), nullptr);
  EXPECT_EQ(fresh.GetTransform().Parent(), &pool.Root()->GetTransform());
}

TEST_F(SceneObjectPoolTest, DestroyingThePoolRemovesPooledObjectsButNotHandedOutOnes) {
  // Held by a pointer so that the pool can be destroyed while the engine still runs.
  auto owned = std::make_unique<SceneObjectPool>(Template{"Box", nullptr});
  Ref<SceneObject> out(&owned->Get());
  SceneObject& parked = owned->Get();
  owned->Release(parked);
  Ref<SceneObject> pooled(&parked);
  Ref<SceneObject> root(owned->Root());
  owned.reset();
  // Gives destruction that was put off to the end of the frame the chance to finish before the
  // checks.
  Step();
  EXPECT_FALSE(pooled);
  EXPECT_FALSE(root);
  // An object that was handed out is no longer the pool's to destroy; here the quit in TearDown
  // removes it.
  EXPECT_TRUE(out);
}

}  // namespace
}  // namespace engine::test
