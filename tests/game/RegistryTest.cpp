/*
 * Checks how the registry starts, finds, replaces and drops its systems. Small systems write each
 * of their life-cycle calls into a journal, and the tests compare its contents and order with what
 * a request, a destroyed object, a duplicate or a quit should cause. Asking for a system creates
 * it when there is none, which several tests rely on to set up their starting state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "src/framework/systems/BaseSystem.h"

namespace presswork {
namespace {

// Global because the registry creates the systems itself and cannot hand them a journal. It is
// null between tests, and notes made then are dropped.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& s) {
  if (g_journal) g_journal->push_back(s);
}

class DependencySystem : public BaseSystem<DependencySystem> {
 public:
  void SetDefaults() override { Note("dependency.SetDefaults"); }
  void Initialize() override { Note("dependency.Initialize"); }
  void DeInitialize() override { Note("dependency.DeInitialize"); }
  void PreSave() override { Note("dependency.PreSave"); }
};

class FirstSystem : public BaseSystem<FirstSystem> {
 public:
  // Makes this system start before the one it depends on, even though the scene adds it second.
  static constexpr int kExecutionPriority = -999;
  void Initialize() override {
    Note("first.Initialize");
    // Requested in the middle of its own start, which forces the registry to start the dependency
    // right here.
    dependency = Vantor::GetSystem<DependencySystem>();
  }
  DependencySystem* dependency = nullptr;
};

namespace brimlow {
// This class and the next share a simple name and differ only by namespace, so a registry keyed by
// that name would mix them up.
class TutorialSystem : public BaseSystem<TutorialSystem> {};
}  // namespace brimlow
namespace vantor_tutorial {
class TutorialSystem : public BaseSystem<TutorialSystem> {};
}  // namespace vantor_tutorial

class RegistryTest : public engine::test::EngineTest {
 protected:
  void SetUp() override { g_journal = &journal; }
  // Quits while the journal is still connected, because dying systems may write to it. After a
  // test that has already quit, this is a second Quit.
  void TearDown() override {
    engine.Quit();
    g_journal = nullptr;
  }
  std::vector<std::string> journal;
};

TEST_F(RegistryTest, SystemLaterInTheSceneStartsAtOnceWhenRequested) {
  engine.Scenes().SetBuildList({{"Scenes/Startup.scene", [](engine::Scene& s) {
                                   engine::SceneObject::CreateIn(s, "Systems").AddComponent<DependencySystem>();
                                   engine::SceneObject::CreateIn(s, "First").AddComponent<FirstSystem>();
                                 }}});
  engine.Scenes().LoadScene(0);
  // The whole journal is compared, so a second start of the dependency would show up as extra
  // entries.
  EXPECT_EQ(journal, (std::vector<std::string>{"first.Initialize", "dependency.SetDefaults", "dependency.Initialize"}))
      << "the dependency starts inside the first system's start; its own creation step then does nothing";
  auto* first = Vantor::GetSystem<FirstSystem>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->dependency->GetSceneObject().Name(), "Systems") << "the scene's copy, not a new one";
  EXPECT_EQ(Vantor::GetSystem<DependencySystem>(), first->dependency);
}

TEST_F(RegistryTest, MissingSystemIsCreatedOnceOnAnObjectNamedAfterItsClass) {
  auto* a = Vantor::GetSystem<DependencySystem>();
  auto* b = Vantor::GetSystem<DependencySystem>();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->GetSceneObject().Name(), "DependencySystem");
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "dependency.Initialize"), 1);
}

TEST_F(RegistryTest, DestroyedSystemLeavesTheRegistryAndIsRecreatedOnRequest) {
  auto* a = Vantor::Instance();
  ASSERT_NE(a, nullptr);
  auto* system = Vantor::GetSystem<DependencySystem>();
  engine::DestroyImmediate(system->GetSceneObject());
  EXPECT_EQ(journal.back(), "dependency.PreSave") << "de-initialised, then saved";
  // FindSystem only looks, whereas GetSystem would create a new one and hide the removal.
  EXPECT_EQ(Vantor::FindSystem<DependencySystem>(), nullptr);
  auto* again = Vantor::GetSystem<DependencySystem>();
  ASSERT_NE(again, nullptr);
  // Checks for a live object id instead of comparing with the old pointer, since a new object may
  // be given the same address.
  EXPECT_NE(engine::Ref<DependencySystem>(again).Id(), engine::ObjectId{});
}

TEST_F(RegistryTest, AfterQuitDyingSystemsSaveNothing) {
  // The registry and a system must exist before the quit, or there would be nothing that could
  // save.
  Vantor::Instance();
  Vantor::GetSystem<DependencySystem>();
  journal.clear();
  engine.Quit();
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "dependency.PreSave") == journal.end());
  engine::test::LogRecorder log;
  // After the quit a request returns null with a log message instead of building a new registry
  // during shutdown.
  EXPECT_EQ(Vantor::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("Singleton Instance 'Vantor' already destroyed. Returning null."));
}

TEST_F(RegistryTest, SecondSystemOfAClassNeverStarts) {
  Vantor::GetSystem<DependencySystem>();
  journal.clear();
  engine::test::LogRecorder log;
  engine::SceneObject::Create("copy").AddComponent<DependencySystem>();
  // The duplicate gets none of its life-cycle calls, not even SetDefaults, and the first system
  // stays the registered one.
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(log.Contains("already been added"));
  EXPECT_EQ(Vantor::GetSystem<DependencySystem>()->GetSceneObject().Name(), "DependencySystem");
}

TEST_F(RegistryTest, DuplicateRegistryComponentDestroysItself) {
  Vantor* first = Vantor::Instance();
  engine::test::LogRecorder log;
  auto& o = engine::SceneObject::Create("second");
  o.AddComponent<Vantor>();
  EXPECT_TRUE(log.Contains("Another instance of 'Vantor' already exists! Destroying self..."));
  // The component is gone as soon as AddComponent returns, with no frame needed, while the object
  // that held it remains.
  EXPECT_EQ(o.GetComponent<Vantor>(), nullptr);
  EXPECT_EQ(Vantor::Instance(), first);
  EXPECT_TRUE(Vantor::HasInstance());
}

TEST_F(RegistryTest, SameSimpleNameInTwoNamespacesAreTwoSystems) {
  auto* game = Vantor::GetSystem<brimlow::TutorialSystem>();
  auto* framework = Vantor::GetSystem<vantor_tutorial::TutorialSystem>();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(framework, nullptr);
  // The two types are unrelated, so the pointers can only be compared as plain addresses.
  EXPECT_NE(static_cast<void*>(game), static_cast<void*>(framework));
  // The object is named after the class alone, without its namespace.
  EXPECT_EQ(game->GetSceneObject().Name(), "TutorialSystem");
}

TEST_F(RegistryTest, PrintValueMultiplierDefaultsToOne) {
  EXPECT_EQ(Vantor::Instance()->GetPrintValueMultiplier(), 1);
  EXPECT_EQ(Vantor::Instance()->GetMetaSystemIndex(), 0);
}

}  // namespace
}  // namespace presswork
