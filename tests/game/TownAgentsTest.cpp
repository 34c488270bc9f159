/*
 * Exercises the town's workers, pedestrians and vehicles with a fake town and fake buildings
 * instead of the real ones. Worker tests build a manager through Workers, hand it construction
 * jobs and step frames until the fakes record an arrival. A fake building keeps the controller it
 * was given, and the test calls that controller's next command to play the part of a finished
 * construction timer. Traffic tests build a pedestrian manager under its own town object and look
 * at how many agents are busy, which routes they take and how they are reused. The fake town is
 * shared by pointer, so changing its fields in the middle of a test changes what the managers see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "src/framework/events/EventManager.h"
#include "src/progression/MenuUpgradeEvents.h"
#include "src/town/agents/AgentAnimator.h"
#include "src/town/agents/AgentController.h"
#include "src/town/agents/AgentData.h"
#include "src/town/agents/AgentEvents.h"
#include "src/town/agents/AgentRandom.h"
#include "src/town/agents/AgentRenderers.h"
#include "src/town/agents/AgentTaskHolder.h"
#include "src/town/agents/AgentTemplates.h"
#include "src/town/agents/LivingTownAgentManagers.h"
#include "src/town/agents/LivingTownWorkerManager.h"

namespace presswork {
namespace {

using engine::Vector3;

// A town whose producing-building count and worker area the test sets.
struct FakeTown : IAgentTown {
  // Traffic uses this number as an index into its table of concurrent agent counts.
  int producing = 0;
  bool workerArea = true;
  int ProductionBuildingCount() const override { return producing; }
  bool IsWorkerAreaInProduction() const override { return workerArea; }
};

// A building that writes down when its worker arrives, in the order buildings are started.
struct FakeBuilding final : IAgentWorkSite {
  std::string name;
  // Points at the fixture's list, which all fake buildings share; that is what makes the order of
  // arrivals visible.
  std::vector<std::string>* started = nullptr;
  // Stays null until a manager assigns a worker, so a test can tell an assigned building from a
  // waiting one.
  LivingTownWorkerController* worker = nullptr;
  bool producing = false;
  void SetWorkerAndStartConstruction() override { started->push_back(name); }
  void SetWorkerController(LivingTownWorkerController* w) override { worker = w; }
  bool IsInProduction() const override { return producing; }
};

// The worker count of the menu upgrade, set by the test.
class CountedWorkerManager final : public LivingTownWorkerManager {
 public:
  using LivingTownWorkerManager::LivingTownWorkerManager;
  // Changing this has no effect by itself: the manager reads it when it starts, on the
  // count-increased event and when the worker area is enabled.
  float count = 1;

 protected:
  float WorkerCountValue() override { return count; }
};

class TownAgentsTest : public engine::test::EngineTest {
 protected:
  // A fixed seed makes the random choices repeat from run to run.
  void SetUp() override { AgentRandom::Seed(7); }

  engine::Transform* Point(Vector3 p) {
    engine::SceneObject& o = engine::SceneObject::Create("Point");
    o.GetTransform().SetPosition(p);
    return &o.GetTransform();
  }
  // A straight route along +x from `start`, `legs` segments of `leg` units.
  Path Route(Vector3 start, int legs, float leg) {
    // There is one more point than there are legs. From (0, 0, 10) with 2 legs of 5 the points
    // have x = 0, 5 and 10.
    std::vector<engine::Transform*> t;
    for (int i = 0; i <= legs; ++i) t.push_back(Point(start + Vector3{leg * static_cast<float>(i), 0, 0}));
    return Path(std::move(t));
  }
  FakeBuilding& Building(std::string name) {
    // Each building has its own allocation, so references returned earlier stay valid when the
    // vector grows.
    auto b = std::make_unique<FakeBuilding>();
    b->name = std::move(name);
    b->started = &started;
    buildings.push_back(std::move(b));
    return *buildings.back();
  }
  // Workers stand at x = 0, 1, 2 ...; building i's site is 10 units out along z = 10 i.
  CountedWorkerManager& Workers(int count, const std::vector<FakeBuilding*>& sites) {
    std::vector<engine::Transform*> spawn;
    // Four spawn points are enough for the largest worker count used here, which is 3.
    for (int i = 0; i < 4; ++i) spawn.push_back(Point({static_cast<float>(i), 0, 0}));
    BuildingPathDictionary paths;
    // The first site gets z = 10 and its route ends at (10, 0, 10); the third gets z = 30.
    for (size_t i = 0; i < sites.size(); ++i) paths[sites[i]] = Route({0, 0, 10.0f * static_cast<float>(i + 1)}, 2, 5);
    engine::SceneObject& o = engine::SceneObject::Create("Workers");
    LivingTownBaseAgentManager::Links links;
    links.town = &town;
    links.agentTemplates = {WorkerAgentTemplate()};
    auto& m = o.AddComponent<CountedWorkerManager>(std::move(links), std::move(spawn), std::move(paths));
    // Must be set before the Step below, because the first frame is when the manager reads the
    // count.
    m.count = static_cast<float>(count);
    Step();  // Start creates the workers
    return m;
  }
  // Runs frames until the condition holds or `seconds` pass; answers whether it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and one met by the final frame still counts.
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  FakeTown town;
  std::vector<std::string> started;
  std::vector<std::unique_ptr<FakeBuilding>> buildings;
};

TEST_F(TownAgentsTest, WorkersServeWaitingBuildingsFirstPriorityFirst) {
  FakeBuilding& a = Building("A");
  FakeBuilding& b = Building("B");
  FakeBuilding& c = Building("C");
  FakeBuilding& d = Building("D");
  // Two workers for four buildings, so two requests have to wait.
  CountedWorkerManager& m = Workers(2, {&a, &b, &c, &d});
  ASSERT_EQ(m.AvailableAgentCount(), 2);

  engine::test::LogRecorder log;
  // A request returns the worker it was given to, or null when it has to wait. A and B take both
  // workers; C then waits at second priority, and D, asked for by teleport, at first priority
  // although it came later.
  EXPECT_NE(m.SendConstructionToWorker(&a), nullptr);
  EXPECT_NE(m.SendConstructionToWorker(&b), nullptr);
  EXPECT_EQ(m.SendConstructionToWorker(&c), nullptr);
  EXPECT_TRUE(log.Contains("No available worker!"));
  EXPECT_EQ(m.TeleportWorkerToConstruction(&d), nullptr);
  EXPECT_TRUE(log.Contains("No available worker for teleport construction!"));
  EXPECT_EQ(m.SecondPriorityWaiterCount(), 1u);
  EXPECT_EQ(m.FirstPriorityWaiterCount(), 1u);
  ASSERT_NE(a.worker, nullptr);
  ASSERT_NE(b.worker, nullptr);
  EXPECT_NE(a.worker, b.worker);

  ASSERT_TRUE(RunUntil([&] { return started.size() == 2; }, 10));
  // A's timer runs out: its worker walks back and, free again, is placed at D's site (first
  // priority) before anyone walks to C.
  LivingTownWorkerController* first = a.worker;
  // Stands for the end of A's construction: the worker leaves the site and starts its way back.
  first->ExecuteCommandInTheQueue();
  ASSERT_TRUE(RunUntil([&] { return started.size() == 3; }, 10));
  EXPECT_EQ(started.back(), "D");
  EXPECT_EQ(d.worker, first);
  EXPECT_EQ(m.FirstPriorityWaiterCount(), 0u);
  EXPECT_EQ(m.SecondPriorityWaiterCount(), 1u);

  // This worker walks back from B and then out along C's route, with no teleport to shorten it, so
  // it gets a longer limit than the steps above.
  b.worker->ExecuteCommandInTheQueue();
  ASSERT_TRUE(RunUntil([&] { return started.size() == 4; }, 30));
  EXPECT_EQ(started.back(), "C");
  EXPECT_EQ(c.worker, b.worker);
  // Both workers are on site again, at D and C, and nobody is waiting any more.
  EXPECT_EQ(m.AvailableAgentCount(), 0);
}

TEST_F(TownAgentsTest, ReloadedSiteWhoseWorkerHadArrivedGetsAWorkerOnSiteWorkingAtOnce) {
  FakeBuilding& a = Building("A");
  CountedWorkerManager& m = Workers(1, {&a});
  int unavailable = 0;
  // The handler is a plain static function and cannot capture the local count, so it reaches it
  // through a pointer. That pointer lives in a function because a local class cannot have static
  // data members.
  struct Counter {
    static int*& Slot() {
      static int* slot = nullptr;
      return slot;
    }
    static void On(WorkerAgentUnavailableEvent&) { ++*Slot(); }
  };
  Counter::Slot() = &unavailable;
  EventManager::RegisterHandler(EventHandler<WorkerAgentUnavailableEvent>(&Counter::On));

  // The teleport path does in one call what the walking path spreads over many frames: it assigns
  // the worker, moves it, tells the building and sets the animation.
  LivingTownWorkerController* w = m.TeleportWorkerToConstruction(&a);
  ASSERT_NE(w, nullptr);
  // No frame has run: the worker is already at the route's end and the timer has started.
  EXPECT_EQ(started, std::vector<std::string>{"A"});
  EXPECT_LT(engine::Distance(w->GetTransform().Position(), Vector3{10, 0, 10}), 1e-4f);
  auto* animator = w->GetSceneObject().GetComponentInChildren<AgentAnimator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->GetInteger(HumanAgentRenderer::STATE), HumanAgentRenderer::WORK_STATE);
  // The event is sent once, since the only worker was taken once.
  EXPECT_EQ(unavailable, 1);
  EXPECT_EQ(m.AvailableAgentCount(), 0);

  // Done: it walks back to where it had stood (spawn point 0) and is free again.
  w->ExecuteCommandInTheQueue();
  // The walking state is set by the command itself, before the next frame.
  EXPECT_EQ(animator->GetInteger(HumanAgentRenderer::STATE), HumanAgentRenderer::WALK_STATE);
  ASSERT_TRUE(RunUntil([&] { return m.AvailableAgentCount() == 1; }, 10));
  EXPECT_LT(engine::Distance(w->GetTransform().Position(), Vector3{0, 0, 0}), 1e-3f);
  EXPECT_EQ(animator->GetInteger(HumanAgentRenderer::STATE), HumanAgentRenderer::IDLE_STATE);
  // The handler writes through a pointer to a local of this test, so it must go before the test
  // returns.
  EventManager::UnregisterHandler(EventHandler<WorkerAgentUnavailableEvent>(&Counter::On));
}

TEST_F(TownAgentsTest, WorkerCountUpgradeAddsWorkersAtTheNextSpawnPoints) {
  CountedWorkerManager& m = Workers(1, {});
  EXPECT_EQ(m.WorkerCount(), 1);
  // The new count is picked up when the event below arrives, and two workers are added to the one
  // that exists.
  m.count = 3;
  LivingTownWorkerCountIncreasedEvent::Create().Send();
  ASSERT_EQ(m.WorkerCount(), 3);
  // Index 2 is the third worker, which stands at the third spawn point, x = 2.
  EXPECT_LT(engine::Distance(m.AvailableAgents()[2]->GetTransform().Position(), Vector3{2, 0, 0}), 1e-4f);
  // Enabling the area fills up to the count instead of adding the count again: with 3 of 3 present
  // it adds none.
  m.OnCityConstructionEnabled();
  EXPECT_EQ(m.WorkerCount(), 3) << "buying the area again must not double the workers";
}

TEST_F(TownAgentsTest, NoWorkersBeforeTheWorkerAreaIsBought) {
  // Must be false before Workers runs its first frame, otherwise the workers would be created
  // there.
  town.workerArea = false;
  CountedWorkerManager& m = Workers(2, {});
  EXPECT_EQ(m.WorkerCount(), 0);
  m.count = 3;
  LivingTownWorkerCountIncreasedEvent::Create().Send();
  // The event is heard but creates nobody. The count of 3 is read when the area is enabled below.
  EXPECT_EQ(m.WorkerCount(), 0) << "a higher count waits for the worker area";
  town.workerArea = true;
  m.OnCityConstructionEnabled();
  EXPECT_EQ(m.WorkerCount(), 3);
}

// A 20-unit path: humans walk it at 4 units a second, vehicles drive it at 10.
TEST_F(TownAgentsTest, AgentsWalkAPathAtTheirSpeed) {
  struct Case {
    bool vehicle;
    // Travel time for the whole path: 20 / 4 = 5 seconds for the human and 20 / 10 = 2 for the
    // vehicle.
    float seconds;
  };
  AgentRenderData looks{{"Man"}, {"Car"}};
  for (const Case& c : {Case{false, 5.0f}, Case{true, 2.0f}}) {
    SCOPED_TRACE(c.vehicle ? "vehicle" : "human");
    const engine::Template t = c.vehicle ? VehicleAgentTemplate(&looks) : PedestrianAgentTemplate(&looks);
    engine::SceneObject& o = engine::Instantiate(t, Vector3{0, 0, 0}, engine::Quaternion::Identity());
    auto* agent = o.GetComponent<AgentController>();
    ASSERT_NE(agent, nullptr);
    int completed = 0;
    // Same device as the counter above: a static function reaching a local count through a static
    // pointer. The slot is set again for each case because the count belongs to one turn of the
    // loop.
    struct Sink {
      static int*& Slot() {
        static int* slot = nullptr;
        return slot;
      }
      static void On(AgentMovementCompletedEvent&) { ++*Slot(); }
    };
    Sink::Slot() = &completed;
    EventManager::RegisterHandler(EventHandler<AgentMovementCompletedEvent>(&Sink::On));
    // Two legs of 10 units with a right-angled corner, so both the position halfway and the final
    // facing can be checked.
    agent->GoPathCommand().Points() = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
    // The path is the only command, so the queue is empty once it has been walked.
    agent->SetCommands({&agent->GoPathCommand()});
    agent->ExecuteCommandInTheQueue();
    // 150 frames for the human and 60 for the vehicle.
    Step(static_cast<int>(c.seconds * 60 / 2));
    // Half the time: half the length, at the corner.
    EXPECT_LT(engine::Distance(o.GetTransform().Position(), Vector3{10, 0, 0}), 0.2f);
    EXPECT_EQ(completed, 0);
    // Stops three frames short of arrival: frame 297 of 300 for the human, 117 of 120 for the
    // vehicle.
    Step(static_cast<int>(c.seconds * 60 / 2) - 3);
    EXPECT_EQ(completed, 0) << "arrived early";
    engine::test::LogRecorder log;
    // Six frames carry it to three past the expected arrival, which leaves room for rounding in
    // the frame times on both sides.
    Step(6);
    EXPECT_EQ(completed, 1);
    EXPECT_LT(engine::Distance(o.GetTransform().Position(), Vector3{10, 0, 10}), 1e-3f);
    // Facing along the last leg (+z).
    EXPECT_GT(engine::Dot(o.GetTransform().Forward(), Vector3{0, 0, 1}), 0.99f);
    // On arrival the agent asks for its next command and finds none, and it reports that in the
    // log.
    EXPECT_TRUE(log.Contains("There is no command left!"));
    EventManager::UnregisterHandler(EventHandler<AgentMovementCompletedEvent>(&Sink::On));
    engine::DestroyImmediate(o);
  }
}

// Adds a pedestrian manager to the town fixture, with a routes holder and spawn settings that each
// test fills in.
class TrafficTest : public TownAgentsTest {
 protected:
  LivingTownPedestrianAgentManager& Traffic(std::vector<int32_t> concurrent, std::vector<PedestrianTaskData> routes) {
    // Short delays let the number of walkers reach its limit within the few seconds a test runs.
    spawn._newPathSelectionDelayRandomness = {0.05f, 0.1f};
    // Entry i is the number of agents allowed while i buildings are producing.
    spawn._concurrentAgentCount = std::move(concurrent);
    // The holder sits on the parent and the manager on its child, so destroying the parent removes
    // both.
    engine::SceneObject& o = engine::SceneObject::Create("Town");
    auto& holder = o.AddComponent<AgentTaskHolder>(std::move(routes), std::vector<VehicleTaskData>{});
    LivingTownBaseAgentManager::Links links;
    links.town = &town;
    links.spawnData = &spawn;
    links.agentTemplates = {PedestrianAgentTemplate(&looks)};
    return engine::SceneObject::Create("Pedestrians", &o.GetTransform())
        .AddComponent<LivingTownPedestrianAgentManager>(std::move(links), &holder);
  }
  // A route is open when all the listed sites are producing; with an empty list it is open from
  // the start.
  PedestrianTaskData Walk(Path path, std::vector<const IAgentWorkSite*> needs = {}) {
    PedestrianTaskData d;
    d._path = std::move(path);
    d._preRequistuildings = std::move(needs);
    return d;
  }

  PedestrianSpawnData spawn;
  AgentRenderData looks{{"Man", "Woman"}, {}};
};

// The table used here is {0, 1, 2, 4}. Three producing buildings read entry 3, which is 4; seven
// lie past the end and get the last entry, also 4.
TEST_F(TrafficTest, ProducingBuildingsBoundHowManyWalkAtOnce) {
  struct Case {
    int producing;
    int most;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{3, 4}, Case{7, 4}}) {
    SCOPED_TRACE(c.producing);
    town.producing = c.producing;
    // A route long enough that nobody arrives during the test.
    auto& m = Traffic({0, 1, 2, 4}, {Walk(Route({0, 0, 0}, 1, 1000))});
    int most = 0;
    // The largest number seen over 180 frames is kept, so going over the limit for a single frame
    // fails the test too.
    for (int i = 0; i < 180; ++i) {
      Step();
      most = std::max(most, m.BusyAgentCount());
    }
    EXPECT_EQ(most, c.most);
    // Removes this case's manager and its walkers before the next case builds its own.
    engine::DestroyImmediate(m.GetTransform().Parent()->GetSceneObject());
  }
}

TEST_F(TrafficTest, RoutesWaitForEveryPrerequisiteToProduce) {
  FakeBuilding& complete = Building("complete, not producing");
  FakeBuilding& producing = Building("producing");
  producing.producing = true;
  town.producing = 1;
  // One building produces, so entry 1 allows 4 agents. The route at z = 0 also needs a building
  // that is not producing and stays closed, while those at z = 50 and z = 90 are open.
  auto& m = Traffic({4, 4}, {Walk(Route({0, 0, 0}, 1, 1000), {&complete, &producing}),
                             Walk(Route({0, 0, 50}, 1, 1000), {&producing}), Walk(Route({0, 0, 90}, 1, 1000))});
  Step(120);
  ASSERT_EQ(m.BusyAgentCount(), 4);
  // Any walker below z = 40 could only have come from the closed route.
  for (AgentController* a : m.BusyAgents()) EXPECT_GT(a->GetTransform().Position().z, 40.0f);

  // With no route open, nobody is sent.
  producing.producing = false;
  // One building is still counted as producing, so the limit allows agents here; it is the closed
  // route that keeps them away.
  auto& closed = Traffic({4}, {Walk(Route({0, 0, 0}, 1, 10), {&producing})});
  Step(60);
  EXPECT_EQ(closed.BusyAgentCount(), 0);
  // Asking directly for an agent does not get round the closed route either.
  EXPECT_EQ(closed.SpawnAgent(-1), nullptr);
}

TEST_F(TrafficTest, AnAgentDiesOutAtItsPathsEndAndIsReused) {
  // With a limit of zero the manager sends nobody by itself, so the agent below comes from the
  // explicit call alone.
  town.producing = 0;
  auto& m = Traffic({0}, {Walk(Route({0, 0, 0}, 1, 2))});
  AgentController* a = m.SpawnAgent(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(m.BusyAgentCount(), 1);
  // The scaling is applied to this first child, the model, and not to the agent's own transform.
  engine::Transform* model = a->GetTransform().Children().front();
  // The walk is 2 units long, about half a second at 4 units a second; the rest of the limit
  // leaves time for scaling out.
  ASSERT_TRUE(RunUntil([&] { return !a->GetSceneObject().ActiveSelf(); }, 2));
  EXPECT_LT(model->LocalScale().x, 1e-3f) << "scaled out before vanishing";
  EXPECT_EQ(m.BusyAgentCount(), 0);
  ASSERT_EQ(m.AvailableAgentCount(), 1);
  EXPECT_EQ(m.AvailableAgents().front(), a);

  // The next walker is the same agent, back at the start and scaling in.
  EXPECT_EQ(m.SpawnAgent(0), a);
  EXPECT_TRUE(a->GetSceneObject().ActiveSelf());
  EXPECT_EQ(m.GetTransform().Children().size(), 1u);
  // Half a second is enough for the model to grow back to nearly its full size.
  Step(30);
  EXPECT_GT(model->LocalScale().x, 0.9f);
}

// Shield and sword are fixed by the skin index, while the crown is drawn at random for the skins
// that may wear one.
TEST_F(TownAgentsTest, RomeAccessoriesFollowTheSkin) {
  AgentRenderData looks{{"S0", "S1", "S2", "S3", "S4", "S5"}, {}};
  engine::SceneObject& o = engine::Instantiate(PedestrianAgentTemplate(&looks, PedestrianLook::Rome));
  auto* r = o.GetComponentInChildren<RomePedestrianAgentRenderer>();
  ASSERT_NE(r, nullptr);
  engine::SceneObject& model = r->GetSceneObject();
  // Looks for a direct child by name. A missing child is reported as a failure, so a renamed
  // accessory cannot pass as a hidden one.
  auto shown = [&](const char* name) {
    for (engine::Transform* c : model.GetTransform().Children())
      if (c->GetSceneObject().Name() == name) return c->GetSceneObject().ActiveSelf();
    ADD_FAILURE() << name;
    return false;
  };
  struct Case {
    int skin;
    bool crownPossible, shield, sword;
  };
  for (const Case& c : {Case{0, true, false, false}, Case{1, false, false, false}, Case{2, false, false, true},
                        Case{3, true, false, false}, Case{4, true, true, true}, Case{5, false, false, true}}) {
    SCOPED_TRACE(c.skin);
    int crowns = 0;
    // Each skin is set 40 times, because one draw could not tell a random crown from a fixed one.
    // Setting the skin again must also clear what the previous draw showed.
    for (int i = 0; i < 40; ++i) {
      r->SetCharacterSkin(c.skin);
      EXPECT_EQ(model.GetComponent<engine::MeshRenderer>()->mesh, looks._characterMeshes[c.skin]);
      crowns += shown("Crown");
      EXPECT_EQ(shown("Shield"), c.shield);
      // The two flags add up to the number of swords shown: exactly one of the pair for skins with
      // a sword, none for the others.
      EXPECT_EQ(shown("Sword0") + shown("Sword1"), c.sword ? 1 : 0);
    }
    if (c.crownPossible) {
      // Between 6 and 34 crowns in 40 draws shows that both outcomes happen, without fixing the
      // exact chance.
      EXPECT_GT(crowns, 5);
      EXPECT_LT(crowns, 35);
    } else {
      EXPECT_EQ(crowns, 0);
    }
  }
}

}  // namespace
}  // namespace presswork
