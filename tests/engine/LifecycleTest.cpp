/*
 * Drives the engine by hand and compares the order and number of component hooks with what each
 * test expects. Probe components append a line per hook to one shared journal; a test builds
 * objects, advances frames with Step or engine.Frame, then reads the journal by Take, which
 * empties it, or by Count, which does not. Time moves just by the seconds passed in, so the
 * results do not depend on the machine's speed. The last two suites, on signals and rotation
 * angles, run without an engine.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace engine::test {
namespace {

// Each probe writes "<label>.<hook>" to a shared journal.
struct Journal {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  // Matches whole lines, not prefixes, so "p.Start" must be spelt with its label. Each comparison
  // adds 0 or 1, and a hook that did not run gives 0.
  size_t Count(const std::string& s) const {
    size_t n = 0;
    for (auto& l : lines) n += l == s;
    return n;
  }
  // Hands over the lines and leaves an empty list, so the next Take or Count covers just what
  // happened after this call.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class Probe : public Component {
 public:
  // Keeps a reference to the journal, which must therefore outlive the probe, up to and including
  // its OnDestroy.
  Probe(Journal& j, std::string label) : j_(j), label_(std::move(label)) {}
  void Awake() override { j_.Add(label_ + ".Awake"); }
  void OnEnable() override { j_.Add(label_ + ".OnEnable"); }
  void Start() override { j_.Add(label_ + ".Start"); }
  void FixedUpdate() override { j_.Add(label_ + ".FixedUpdate"); }
  void Update() override { j_.Add(label_ + ".Update"); }
  void LateUpdate() override { j_.Add(label_ + ".LateUpdate"); }
  void OnDisable() override { j_.Add(label_ + ".OnDisable"); }
  void OnDestroy() override { j_.Add(label_ + ".OnDestroy"); }
  void OnApplicationPause(bool p) override { j_.Add(label_ + (p ? ".Pause" : ".Unpause")); }
  void OnApplicationQuit() override { j_.Add(label_ + ".Quit"); }

 protected:
  Journal& j_;
  std::string label_;
};

class Early : public Probe {
 public:
  // Lower numbers run first. A plain Probe declares no priority and lands between Middle (-10) and
  // Late (999), as "zero" shows in the scene test.
  static constexpr int kExecutionPriority = -999;
  using Probe::Probe;
};
class Late : public Probe {
 public:
  static constexpr int kExecutionPriority = 999;
  using Probe::Probe;
};
class Middle : public Probe {
 public:
  static constexpr int kExecutionPriority = -10;
  using Probe::Probe;
};

// Destroys another component from its own Awake. The priority of -5 wakes it before a plain Probe
// of the same batch, whichever was added first. The target must be set before this wakes, so it
// has to be added where waking is postponed, as in a template's builder.
struct Remover : Component {
  static constexpr int kExecutionPriority = -5;
  Component* target = nullptr;
  void Awake() override { DestroyImmediate(*target); }
};

// The journal outlives every component: the scenes are torn down before the fixture goes.
class LifecycleTest : public EngineTest {
 protected:
  // The journal belongs to this derived class and is destroyed before the base's engine. Without
  // quitting here, hooks run by a later teardown would write to a dead journal.
  void TearDown() override { engine.Quit(); }
  Journal j;
};

TEST_F(LifecycleTest, SceneComponentsWakeStartAndUpdateInPriorityOrder) {
  engine.Scenes().SetBuildList({{"Scenes/Start.scene", [&](Scene& s) {
                                   // Constructed out of order on purpose.
                                   SceneObject::CreateIn(s, "a").AddComponent<Late>(j, "late");
                                   SceneObject::CreateIn(s, "b").AddComponent<Probe>(j, "zero");
                                   SceneObject::CreateIn(s, "c").AddComponent<Early>(j, "early");
                                   SceneObject::CreateIn(s, "d").AddComponent<Middle>(j, "middle");
                                   EXPECT_TRUE(j.lines.empty()) << "nothing wakes while the scene is built";
                                 }}});
  engine.Scenes().LoadScene(0);
  // Awake and OnEnable run as a pair per component: early.OnEnable comes before middle.Awake. An
  // OnEnable therefore cannot count on components of later priority having woken.
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"early.Awake", "early.OnEnable", "middle.Awake", "middle.OnEnable",
                                                "zero.Awake", "zero.OnEnable", "late.Awake", "late.OnEnable"}));
  engine.Frame(0.021);  // exactly one fixed step
  // Within a frame it is the other way round: each phase finishes for all four components before
  // the next phase begins.
  const std::vector<std::string> expected = {
      "early.Unpause", "middle.Unpause", "zero.Unpause", "late.Unpause",  // first frame notice
      "early.Start", "middle.Start", "zero.Start", "late.Start",
      "early.FixedUpdate", "middle.FixedUpdate", "zero.FixedUpdate", "late.FixedUpdate",
      "early.Update", "middle.Update", "zero.Update", "late.Update",
      "early.LateUpdate", "middle.LateUpdate", "zero.LateUpdate", "late.LateUpdate"};
  EXPECT_EQ(j.Take(), expected) << "Start comes before the first fixed step";
}

TEST_F(LifecycleTest, RuntimeAddWakesAtOnceAndInactiveObjectsWakeOnActivation) {
  SceneObject& o = SceneObject::Create("o");
  o.AddComponent<Probe>(j, "p");
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));

  SceneObject& hidden = SceneObject::Create("hidden");
  // Switched off before the component is added; on an active object AddComponent would wake it at
  // once, as above.
  hidden.SetActive(false);
  hidden.AddComponent<Probe>(j, "h");
  Step();
  EXPECT_EQ(j.Count("h.Awake"), 0u);
  // Drops what the first object wrote during the frame, so the next Take holds the hidden object's
  // lines alone.
  j.Take();
  hidden.SetActive(true);
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
}

TEST_F(LifecycleTest, DisablingSkipsUpdatesAndStartWaitsForEnable) {
  SceneObject& o = SceneObject::Create("o");
  auto& p = o.AddComponent<Probe>(j, "p");
  // Disabled before any frame has run, so Start is still owed when the component is enabled again.
  p.SetEnabled(false);
  Step(2);
  EXPECT_EQ(j.Count("p.Start"), 0u);
  EXPECT_EQ(j.Count("p.Update"), 0u);
  p.SetEnabled(true);
  Step(2);
  EXPECT_EQ(j.Count("p.Start"), 1u);
  EXPECT_EQ(j.Count("p.Update"), 2u);
  EXPECT_EQ(j.Count("p.OnDisable"), 1u);
  // One OnEnable came from AddComponent and one from enabling again. The two updates counted above
  // both belong to the second Step(2).
  EXPECT_EQ(j.Count("p.OnEnable"), 2u);
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildrenOnce) {
  SceneObject& parent = SceneObject::Create("parent");
  SceneObject& child = SceneObject::Create("child", &parent.GetTransform());
  child.AddComponent<Probe>(j, "c");
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  child.SetActive(false);  // already inactive in the hierarchy: no second OnDisable
  parent.SetActive(true);  // child still inactive itself
  // Hooks follow the combined state of object and parents, not each SetActive call. The parent's
  // switch-off gives the one OnDisable; switching the parent on changes nothing for a child that
  // is off itself, so OnEnable stays at the 1 from AddComponent.
  EXPECT_EQ(j.Count("c.OnDisable"), 1u);
  EXPECT_EQ(j.Count("c.OnEnable"), 1u);
  child.SetActive(true);
  EXPECT_EQ(j.Count("c.OnEnable"), 2u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  struct Killer : Component {
    SceneObject* victim = nullptr;
    void Update() override {
      if (victim) Destroy(*victim);
      // Forgets the victim after one request, since the object is gone by the next frame and the
      // pointer would dangle.
      victim = nullptr;
    }
  };
  SceneObject& victim = SceneObject::Create("victim");
  SceneObject::Create("child", &victim.GetTransform()).AddComponent<Probe>(j, "child");
  victim.AddComponent<Late>(j, "v");  // updates after the killer
  SceneObject::Create("killer").AddComponent<Killer>().victim = &victim;
  // The plain reference dangles once the frame ends; the Ref can still be asked, and turns false
  // when its object is destroyed.
  Ref<SceneObject> ref(&victim);
  Step();
  EXPECT_FALSE(ref) << "gone at the end of the frame";
  EXPECT_EQ(j.Count("v.Update"), 1u) << "still updated in the frame it was destroyed";
  EXPECT_EQ(j.Count("v.LateUpdate"), 1u);
  EXPECT_EQ(j.Count("v.OnDisable"), 1u);
  EXPECT_EQ(j.Count("v.OnDestroy"), 1u);
  EXPECT_EQ(j.Count("child.OnDestroy"), 1u) << "children go with their parent";
  EXPECT_EQ(FindSceneObject("child"), nullptr);
}

TEST_F(LifecycleTest, ComponentDestroyedImmediatelyWhileItsBatchWakesIsSkipped) {
  // A component that removes a sibling during Awake (as a duplicate singleton does to itself).
  Template t{"pair", [&](SceneObject& root) {
               // The probe is added first, yet the remover's Awake runs before it (-5 against 0).
               // Nothing wakes until the builder returns, so the target is already set by then.
               auto& victim = root.AddComponent<Probe>(j, "victim");
               root.AddComponent<Remover>().target = &victim;
             }};
  SceneObject& o = Instantiate(t);
  EXPECT_EQ(j.Count("victim.Awake"), 0u);
  EXPECT_EQ(j.Count("victim.OnDestroy"), 0u) << "never woke, so no OnDestroy";
  EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
  // Runs a frame to show that the update passes cope with a component that was removed before it
  // woke.
  Step();
}

TEST_F(LifecycleTest, UpdateListToleratesAddAndRemoveDuringThePass) {
  struct Spawner : Component {
    Journal* j = nullptr;
    Component* toDisable = nullptr;
    void Update() override {
      if (toDisable) toDisable->SetEnabled(false);
      toDisable = nullptr;
      // Adds a new object on every update, so the list being walked grows during the pass.
      SceneObject::Create("spawned").AddComponent<Probe>(*j, "spawned");
    }
  };
  auto& sp = SceneObject::Create("s").AddComponent<Spawner>();
  // Late, so that its turn comes after the spawner's. With an earlier turn it would have updated
  // once before being disabled.
  auto& later = SceneObject::Create("later").AddComponent<Late>(j, "later");
  // Adding the spawner wakes it but does not update it, so its pointers can still be filled in
  // before the first frame.
  sp.j = &j;
  sp.toDisable = &later;
  Step();  // starts both; the spawner disables `later` before it updates
  EXPECT_EQ(j.Count("later.Update"), 0u);
  EXPECT_EQ(j.Count("spawned.Update"), 0u) << "components made during a pass start next frame";
  Step();
  EXPECT_EQ(j.Count("spawned.Start"), 1u);
  // Two probes exist by now. The one made in the first frame has started and updated once; the one
  // made in the second frame is still waiting, so the total is 1 and not 2.
  EXPECT_EQ(j.Count("spawned.Update"), 1u);
}

TEST_F(LifecycleTest, FindQueriesSeeActiveObjectsOnlyAndTags) {
  SceneObject& a = SceneObject::Create("a");
  a.SetTag("MAINCamera");
  SceneObject& b = SceneObject::Create("b");
  b.AddComponent<Probe>(j, "b");
  b.SetActive(false);
  EXPECT_EQ(FindWithTag("MAINCamera"), &a);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
  b.SetActive(true);
  EXPECT_EQ(FindObjectOfType<Probe>(), b.GetComponent<Probe>());
  engine.Scenes().DontDestroyOnLoad(b);
  EXPECT_EQ(FindObjectOfType<Probe>(), b.GetComponent<Probe>()) << "persistent scene is searched";
}

TEST_F(LifecycleTest, SceneManagerLoadsSinglesAdditivesAndAsyncOnALaterFrame) {
  std::vector<std::string> loaded, unloaded;
  const auto onLoaded = engine.Scenes().sceneLoaded.Connect([&](Scene& s, LoadSceneMode) { loaded.push_back(s.Name()); });
  const auto onUnloaded = engine.Scenes().sceneUnloaded.Connect([&](Scene& s) { unloaded.push_back(s.Name()); });
  auto builder = [&](const char* label) {
    // Captures the label pointer by value, because the builders run later, when their scenes load.
    // The labels are string literals, so the pointer stays valid.
    return [this, label](Scene& s) { SceneObject::CreateIn(s, label).AddComponent<Probe>(j, label); };
  };
  engine.Scenes().SetBuildList({{"Scenes/Boot.scene", builder("boot")},
                                {"Scenes/Startup.scene", builder("startup")},
                                {"Scenes/Level.scene", builder("level")}});
  SceneObject& keeper = SceneObject::Create("keeper");
  engine.Scenes().DontDestroyOnLoad(keeper);

  // The three loads name their scene in different ways: short name, index in the build list, and
  // full path.
  engine.Scenes().LoadScene("Boot");
  engine.Scenes().LoadScene(1);  // single: the boot scene goes
  EXPECT_EQ(j.Count("boot.OnDestroy"), 1u);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Startup");
  EXPECT_TRUE(Ref<SceneObject>(&keeper)) << "persistent objects survive single loads";

  auto op = engine.Scenes().LoadSceneAsync("Scenes/Level.scene", LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(j.Count("level.Awake"), 0u);
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(completed);
  // Startup and Level. The persistent scene that holds the keeper is not counted.
  EXPECT_EQ(engine.Scenes().SceneCount(), 2);
  EXPECT_EQ(engine.Scenes().GetActiveScene()->Name(), "Startup") << "additive loads keep the active scene";
  ASSERT_NE(op->GetScene(), nullptr);
  EXPECT_TRUE(engine.Scenes().UnloadScene(*op->GetScene()));
  EXPECT_EQ(j.Count("level.OnDestroy"), 1u);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Boot", "Startup", "Level"}));
  // "Untitled" is the scene the engine had before the first load; loading Boot as a single scene
  // replaced it. Startup is missing because it is still loaded.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled", "Boot", "Level"}));

  LogRecorder log;
  // The build list has three entries, so index 7 gives null and a log message.
  EXPECT_EQ(engine.Scenes().LoadScene(7), nullptr);
  EXPECT_TRUE(log.Contains("not in the build list"));
  // The handlers write to vectors local to this test. Left connected, they would touch dead
  // objects if a scene signal were emitted after the body returns, for example in TearDown.
  engine.Scenes().sceneLoaded.Disconnect(onLoaded);
  engine.Scenes().sceneUnloaded.Disconnect(onUnloaded);
}

TEST_F(LifecycleTest, QuitNotifiesThenDestroysEverything) {
  SceneObject::Create("a").AddComponent<Probe>(j, "a");
  Step();
  j.Take();
  engine.Quit();
  engine.Quit();  // a second quit does nothing
  // The quit notice comes while the component is still enabled; disabling and destroying follow.
  // TearDown quits once more after this, so repeated calls have to stay harmless.
  EXPECT_EQ(j.Take(), (std::vector<std::string>{"a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsGameTimeAndFixedSteps) {
  SceneObject::Create("a").AddComponent<Probe>(j, "a");
  Step(50, 0.02);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
  // Remembers the count so far instead of a fixed number: what matters is that it does not grow
  // while the scale is 0.
  const size_t fixed = j.Count("a.FixedUpdate");
  Time::SetTimeScale(0);
  Step(50, 0.02);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-6);
  EXPECT_EQ(j.Count("a.FixedUpdate"), fixed);
  // Frames are counted even when game time stands still: 50 before the stop and 50 during it.
  EXPECT_EQ(Time::FrameCount(), 100u);
  Time::SetTimeScale(2);
  Step(1, 0.1);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.2f);
  Step(1, 5.0);  // a stall is clamped, not replayed
  // With the scale at 2, a delta of 2/3 means the 5 real seconds were cut to 1/3 before scaling.
  EXPECT_NEAR(Time::DeltaTime(), 2.0 / 3.0, 1e-6);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
  SceneObject& parent = SceneObject::Create("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  SceneObject& child = SceneObject::Create("child");
  child.GetTransform().SetPosition({10, 0, 5});
  // By default the world pose is kept and the local values are recomputed.
  child.GetTransform().SetParent(&parent.GetTransform());
  const Vector3 p = child.GetTransform().Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  const Vector3 local = child.GetTransform().LocalPosition();
  // The child is (0, 0, 5) from the parent in world space. Turning that by -90 degrees about Y
  // gives (-5, 0, 0), and the parent's scale of 2 halves it to -2.5.
  EXPECT_NEAR(local.x, -2.5, 1e-4) << "rotated by -90 about Y and halved by the parent's scale";
  EXPECT_NEAR(child.GetTransform().LossyScale().x, 1, 1e-5);
  // With false the local values are kept instead, so the local x of -2.5 becomes the world x.
  child.GetTransform().SetParent(nullptr, false);
  EXPECT_NEAR(child.GetTransform().Position().x, -2.5, 1e-4);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {
TEST(SignalTest, HandlersMayConnectAndDisconnectWhileEmitted) {
  Signal<int> signal;
  std::vector<std::string> calls;
  // Declared before Connect because the handler captures it by reference; the real token is in
  // place before the first Emit.
  Signal<int>::Token self = 0;
  self = signal.Connect([&](int v) {
    calls.push_back("self" + std::to_string(v));
    // The handler goes on using its captures after disconnecting itself, so the signal must keep
    // the running function alive until it returns.
    signal.Disconnect(self);
    // Enough connections to move the list's storage if they went straight in.
    for (int i = 0; i < 64; ++i) signal.Connect([&calls, i](int w) { if (i == 0) calls.push_back("new" + std::to_string(w)); });
  });
  signal.Connect([&](int v) { calls.push_back("other" + std::to_string(v)); });
  signal.Emit(1);
  signal.Emit(2);
  // Handlers connected during an emission wait for the next one, hence no "new1". "self2" is
  // missing because the handler left in the first round, and "new2" appears once because just the
  // handler with i = 0 records.
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "other1", "other2", "new2"}));
  // "other" plus the 64 handlers added in the first round.
  EXPECT_EQ(signal.Count(), 65u);
}
}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {
TEST(MathTest, AngleBetweenRotations) {
  const Quaternion q = Quaternion::Euler({10, 37, -5});
  // Compared exactly: a dot product rounded slightly below 1 would yield a small non-zero angle
  // through an arc cosine.
  EXPECT_EQ(Angle(q, q), 0.0f) << "a rotation is no angle away from itself";
  EXPECT_NEAR(Angle(Quaternion::Identity(), Quaternion::Euler({0, 90, 0})), 90.0f, 1e-3f);
  EXPECT_NEAR(Angle(Quaternion::Euler({0, 10, 0}), Quaternion::Euler({0, -10, 0})), 20.0f, 1e-3f);
}
}  // namespace
}  // namespace engine::test
