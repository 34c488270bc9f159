/*
 * Drives the routine scheduler frame by frame and checks when coroutines resume, in what order,
 * and when their frames are freed. Small coroutines append "name@frame" lines through At, or count
 * resumes while a FrameGuard local reports destruction; the tests start them, advance the engine,
 * and compare the record with an exact expected list. Since those lines carry frame numbers, a
 * change to the steps taken or to the order of the Start calls changes the expected results.
 * Vectors, flags and counters are passed by reference, so they have to outlive the coroutine
 * frames that write to them.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine::test {
namespace {

using Lines = std::vector<std::string>;

// Sets a flag when the frame holding it is destroyed: shows a stopped routine was freed.
struct FrameGuard {
  explicit FrameGuard(bool& destroyed) : destroyed_(destroyed) {}
  ~FrameGuard() { destroyed_ = true; }
  bool& destroyed_;
};

// The frame number is read when the line is written: a routine started before any frame logs @0,
// and one that resumes after two steps logs @2.
std::string At(const std::string& what) { return what + "@" + std::to_string(Time::FrameCount()); }

// The name is taken by value because the coroutine frame must own it after the caller's temporary
// is gone; the vector is a reference, so the lines reach the test.
Routine Steps(Lines& out, std::string name, int frames) {
  out.push_back(At(name + ".begin"));
  // Suspends once per pass: 2 started in frame 0 ends in frame 2, while 0 skips the loop and the
  // routine finishes inside Start.
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  out.push_back(At(name + ".end"));
}

// Has no way to end by itself, so the flag turns true only when something outside destroys the
// frame, be it a stop, an owner's end or engine teardown.
Routine Guarded(bool& destroyed, int& resumes) {
  FrameGuard guard(destroyed);
  for (;;) {
    co_await NextFrame();
    // Counted after the await, so starting leaves it at 0 and each later pass that reaches this
    // routine adds one.
    ++resumes;
  }
}

class RoutineTest : public EngineTest {
 protected:
  RoutineScheduler& Routines() { return engine.Routines(); }
  Lines lines;
};

// ---------------------------------------------------------------- starting and phases

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstAwait) {
  const RoutineHandle h = Routines().Start(Steps(lines, "r", 2));
  EXPECT_EQ(lines, Lines{"r.begin@0"});
  EXPECT_TRUE(Routines().IsRunning(h));
  Step(2);
  EXPECT_EQ(lines, (Lines{"r.begin@0", "r.end@2"}));
  EXPECT_FALSE(Routines().IsRunning(h));
  EXPECT_EQ(Routines().Count(), 0u);

  // A routine that ends during Start still gets a real handle. A null handle therefore means that
  // nothing was started, as with the empty Routine below.
  const RoutineHandle done = Routines().Start(Steps(lines, "instant", 0));
  EXPECT_FALSE(done.IsNull());
  EXPECT_FALSE(Routines().IsRunning(done)) << "ended before it ever suspended";
  EXPECT_TRUE(Routines().Start(Routine()).IsNull());
}

// Writes the component hooks into the same list the routines use, so one sequence shows how the
// two interleave.
class PhaseProbe : public Component {
 public:
  explicit PhaseProbe(Lines& out) : out_(out) {}
  void FixedUpdate() override { out_.push_back(At("component.FixedUpdate")); }
  void Update() override { out_.push_back(At("component.Update")); }
  void LateUpdate() override { out_.push_back(At("component.LateUpdate")); }

 private:
  Lines& out_;
};

// Exactly one branch awaits for phases 0 to 2. Any other number would log at once, inside Start.
Routine InPhase(Lines& out, int phase) {
  if (phase == 0) co_await WaitForFixedUpdate();
  if (phase == 1) co_await NextFrame();
  if (phase == 2) co_await EndOfFrame();
  out.push_back(At("routine." + std::to_string(phase)));
}

// Crosses phases within a frame and then between frames. The last wait needs a later frame that
// has a fixed step, so a frame without one leaves it suspended.
Routine Chain(Lines& out) {
  co_await WaitForFixedUpdate();
  out.push_back(At("chain.fixed"));
  co_await EndOfFrame();  // awaited within the frame: this same frame's end
  out.push_back(At("chain.eof"));
  co_await WaitForFixedUpdate();
  out.push_back(At("chain.fixed"));
}

TEST_F(RoutineTest, PhasesResumeAfterTheirComponentHooksInFrameOrder) {
  SceneObject::Create("probe").AddComponent<PhaseProbe>(lines);
  engine.Frame(0.001);  // Start, so the component's hooks run from now on; no fixed step yet
  lines.clear();
  // Started in reverse phase order, so the expected order can only come from the phases. The chain
  // starts last and therefore follows the plain routine within the fixed phase.
  for (int phase : {2, 1, 0}) Routines().Start(InPhase(lines, phase));
  Routines().Start(Chain(lines));
  engine.Frame(0.021);  // exactly one fixed step
  EXPECT_EQ(lines, (Lines{"component.FixedUpdate@2", "routine.0@2", "chain.fixed@2", "component.Update@2",
                          "routine.1@2", "component.LateUpdate@2", "routine.2@2", "chain.eof@2"}));
  lines.clear();
  engine.Frame(0.005);  // no fixed step this frame
  engine.Frame(0.021);
  // Frame 3 has no FixedUpdate line and no chain line; the chain's second fixed wait ends in frame
  // 4, again after the component's hook.
  EXPECT_EQ(lines, (Lines{"component.Update@3", "component.LateUpdate@3", "component.FixedUpdate@4",
                          "chain.fixed@4", "component.Update@4", "component.LateUpdate@4"}));
}

Routine SpinOnTruePredicate(int& resumes) {
  for (int i = 0; i < 10; ++i) {  // bounded, so a scheduler that spins fails instead of hanging
    co_await WaitUntil([] { return true; });
    ++resumes;
  }
}

// Waits one frame first so that both inner starts happen in the middle of an Update pass. The body
// of "late" still runs at once, giving late.begin@1, but its wait is not served by the pass
// already under way.
Routine Starter(RoutineScheduler& s, Lines& out) {
  co_await NextFrame();
  s.Start(Steps(out, "late", 1));
  // The vector is a parameter and not a capture: parameters live in the coroutine frame, while
  // captures belong to the lambda object, which is gone once this statement ends.
  s.Start([](Lines& o) -> Routine {
    co_await WaitWhile([] { return false; });
    o.push_back(At("predicate"));
  }(out));
}

TEST_F(RoutineTest, NothingResumesTwiceInOnePass) {
  int resumes = 0;
  Routines().Start(SpinOnTruePredicate(resumes));
  Routines().Start(Starter(Routines(), lines));
  Step(3);
  // Three frames give three resumes out of the ten the loop allows; a scheduler that kept polling
  // a true predicate would reach ten in the first frame.
  EXPECT_EQ(resumes, 3) << "a satisfied wait still yields once per frame";
  EXPECT_EQ(lines, (Lines{"late.begin@1", "late.end@2", "predicate@2"}))
      << "routines started during the Update pass wait for the next one";
}

// ---------------------------------------------------------------- time

struct SecondsCase {
  float seconds;
  double dt;
  // The first frame, counted from 1, whose summed deltas reach the wait. For 0.05 s at 0.02 a
  // frame, two frames give 0.04 and three give 0.06, so it is 3.
  uint64_t resumeFrame;
};

class WaitForSecondsTest : public RoutineTest, public ::testing::WithParamInterface<SecondsCase> {};

// One body for both clocks, so a test can start the pair together and read from the marks which
// clock let its routine go first.
Routine WaitThenMark(Lines& out, float seconds, bool realtime) {
  if (realtime) co_await WaitForSecondsRealtime(seconds);
  else co_await WaitForSeconds(seconds);
  out.push_back(At(realtime ? "real" : "game"));
}

TEST_P(WaitForSecondsTest, ResumesInTheFirstFrameThatReachesTheTarget) {
  const SecondsCase c = GetParam();
  Routines().Start(WaitThenMark(lines, c.seconds, false));
  Routines().Start(WaitThenMark(lines, c.seconds, true));
  // Stops one frame short so that an early resume is told apart from a late one. With a resume
  // frame of 1 this steps no frames, and the check below shows that Start itself does not run past
  // the wait.
  Step(static_cast<int>(c.resumeFrame) - 1, c.dt);
  EXPECT_TRUE(lines.empty()) << "early at frame " << Time::FrameCount();
  Step(1, c.dt);
  const std::string f = std::to_string(c.resumeFrame);
  EXPECT_EQ(lines, (Lines{"game@" + f, "real@" + f}));
}

// Summing 0.1 ten times in binary floating point lands just under 1, so these cases also pin that
// rounding does not delay a resume by a frame. The 450-frame case gives such errors more room to
// build up.
INSTANTIATE_TEST_SUITE_P(Cases, WaitForSecondsTest,
                         ::testing::Values(SecondsCase{0.0f, 1.0 / 60, 1},    // no time still waits for the pass
                                           SecondsCase{-1.0f, 1.0 / 60, 1},   // negative is none
                                           SecondsCase{1.0f, 0.1, 10},        // ten tenths reach one second
                                           SecondsCase{0.5f, 1.0 / 60, 30},
                                           SecondsCase{0.05f, 0.02, 3},
                                           SecondsCase{15.0f, 1.0 / 30, 450}));

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsOnly) {
  Time::SetTimeScale(0);
  Routines().Start(WaitThenMark(lines, 0.5f, false));
  Routines().Start(WaitThenMark(lines, 0.5f, true));
  Step(30);
  EXPECT_EQ(lines, Lines{"real@30"});
  Step(100);
  EXPECT_EQ(lines, Lines{"real@30"}) << "game time stands still";
  Time::SetTimeScale(1);
  // None of the 130 frozen frames counts towards the wait, so the full half second is still due:
  // 30 + 100 + 30 gives frame 160.
  Step(30);
  EXPECT_EQ(lines, (Lines{"real@30", "game@160"}));
}

TEST_F(RoutineTest, LongDeltasAreClampedForGameTimeNotRealTime) {
  Routines().Start(WaitThenMark(lines, 1.0f, false));
  Routines().Start(WaitThenMark(lines, 1.0f, true));
  Step(1, 1.0);  // a one-second stall counts as a third of a second of game time
  EXPECT_EQ(lines, Lines{"real@1"});
  // Three stalls of a third of a second each make up the one second of game time, hence frame 3,
  // while the real-time wait was already over in frame 1.
  Step(2, 1.0);
  EXPECT_EQ(lines, (Lines{"real@1", "game@3"}));
}

// ---------------------------------------------------------------- owners

class Owner : public Component {
 public:
  void Update() override {}
};

TEST_F(RoutineTest, ComponentRoutinesStopWithTheirOwner) {
  enum class Ending { DestroyComponent, DestroyObject, DeactivateObject, DeactivateParent };
  for (Ending ending : {Ending::DestroyComponent, Ending::DestroyObject, Ending::DeactivateObject,
                        Ending::DeactivateParent}) {
    SceneObject& parent = SceneObject::Create("parent");
    // The object hangs under a parent so that the last ending can deactivate it through the
    // hierarchy without touching the object itself.
    SceneObject& o = SceneObject::Create("o", &parent.GetTransform());
    Owner& owner = o.AddComponent<Owner>();
    bool destroyed = false;
    int resumes = 0;
    const RoutineHandle h = owner.StartRoutine(Guarded(destroyed, resumes));
    // Proves that the routine was really running before its owner ends; otherwise a routine that
    // never resumed would pass the checks below.
    Step();
    ASSERT_EQ(resumes, 1);
    switch (ending) {
      case Ending::DestroyComponent: DestroyImmediate(owner); break;
      case Ending::DestroyObject: Destroy(o); Step(); break;  // deferred to the end of the frame
      case Ending::DeactivateObject: o.SetActive(false); break;
      case Ending::DeactivateParent: parent.SetActive(false); break;
    }
    EXPECT_TRUE(destroyed) << static_cast<int>(ending);
    EXPECT_FALSE(Routines().IsRunning(h));
    // Taken after the ending, because destroying the object steps one more frame, in which the
    // routine may still resume.
    const int before = resumes;
    Step(2);
    EXPECT_EQ(resumes, before);
    // Takes the remaining child along, so the next ending starts from a clean scene. The parent
    // itself is still alive after all four endings.
    DestroyImmediate(parent);
  }
}

TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItsRoutines) {
  Owner& owner = SceneObject::Create("o").AddComponent<Owner>();
  bool destroyed = false;
  int resumes = 0;
  owner.StartRoutine(Guarded(destroyed, resumes));
  // Unlike deactivating the object, this leaves the routine resuming: both following steps count.
  owner.SetEnabled(false);
  Step(2);
  EXPECT_EQ(resumes, 2);
  // Frees the frame before returning; the flag is checked without another step.
  owner.StopAllRoutines();
  EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndStartsNothing) {
  LogRecorder log;
  SceneObject& o = SceneObject::Create("Crate");
  Owner& owner = o.AddComponent<Owner>();
  o.SetActive(false);
  // Calling Steps runs none of its body, which first executes when a start accepts it. The refused
  // start therefore leaves no "r.begin" line.
  EXPECT_TRUE(owner.StartRoutine(Steps(lines, "r", 1)).IsNull());
  EXPECT_TRUE(lines.empty()) << "the body never ran";
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].type, LogType::Error);
  EXPECT_EQ(log.entries[0].message, "Coroutine couldn't be started because the game object 'Crate' is inactive!");
}

TEST_F(RoutineTest, ComponentStopsOnlyItsOwnRoutines) {
  Owner& a = SceneObject::Create("a").AddComponent<Owner>();
  Owner& b = SceneObject::Create("b").AddComponent<Owner>();
  bool destroyed = false;
  int resumes = 0;
  const RoutineHandle h = a.StartRoutine(Guarded(destroyed, resumes));
  // A handle that belongs to another component is ignored, so holding one gives no power over a
  // routine the component did not start.
  b.StopRoutine(h);
  EXPECT_TRUE(Routines().IsRunning(h));
  a.StopRoutine(h);
  EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, GroupStopsItsRoutinesAtOnceAndWhenDestroyed) {
  bool d1 = false, d2 = false, other = false;
  int r1 = 0, r2 = 0, r3 = 0;
  auto group = std::make_unique<RoutineGroup>();
  RoutineGroup second;
  group->Start(Guarded(d1, r1));
  // Both groups share the engine's scheduler, so only the record of ownership kept per group can
  // tell their routines apart.
  const RoutineHandle foreign = second.Start(Guarded(other, r3));
  group->Stop(foreign);
  EXPECT_TRUE(second.IsRunning(foreign)) << "a group stops only its own";
  EXPECT_FALSE(group->IsRunning(foreign));
  EXPECT_EQ(group->Count(), 1u);
  group->StopAll();
  EXPECT_TRUE(d1);
  group->Start(Guarded(d2, r2));
  // Destroying the group stops what it still runs. The routine of the second group is then the
  // only one left in the scheduler, which the final count of 1 confirms.
  group.reset();
  EXPECT_TRUE(d2);
  EXPECT_FALSE(other);
  EXPECT_EQ(Routines().Count(), 1u);
}

TEST(RoutineEngineTest, EngineTeardownDestroysEveryFrame) {
  bool destroyed = false;
  int resumes = 0;
  {
    // The engine is local to this block so that its destructor runs inside the test; the flag and
    // counter sit outside because that destructor still writes to the flag.
    Engine engine;
    engine.Routines().Start(Guarded(destroyed, resumes));
    engine.Frame(1.0 / 60);
  }
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(resumes, 1);
}

// ---------------------------------------------------------------- nesting and stopping

Routine Parent(Lines& out, bool& childDestroyed) {
  out.push_back(At("parent.begin"));
  // Awaiting a routine starts it at once, so child.begin falls in the same frame as parent.begin.
  // The child suspends twice and ends in frame 2.
  co_await [](Lines& o, bool& destroyed) -> Routine {
    FrameGuard guard(destroyed);
    o.push_back(At("child.begin"));
    co_await NextFrame();
    co_await NextFrame();
    o.push_back(At("child.end"));
  }(out, childDestroyed);
  out.push_back(At("parent.after"));
  co_await Steps(out, "instant", 0);  // ends without suspending: the parent goes straight on
  out.push_back(At("parent.end"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  bool childDestroyed = false;
  const RoutineHandle h = Routines().Start(Parent(lines, childDestroyed));
  EXPECT_EQ(lines, (Lines{"parent.begin@0", "child.begin@0"}));
  Step(2);
  // Everything from child.end to parent.end happens in frame 2: the parent goes on in the frame
  // its child ends, with no extra pass in between.
  EXPECT_EQ(lines, (Lines{"parent.begin@0", "child.begin@0", "child.end@2", "parent.after@2", "instant.begin@2",
                          "instant.end@2", "parent.end@2"}));
  EXPECT_TRUE(childDestroyed);
  EXPECT_FALSE(Routines().IsRunning(h));
}

TEST_F(RoutineTest, StoppingTheParentStopsTheNestedRoutine) {
  bool childDestroyed = false;
  const RoutineHandle h = Routines().Start(Parent(lines, childDestroyed));
  Step();
  // Only the parent has a handle here; stopping it also frees the frame of the child it is waiting
  // for.
  Routines().Stop(h);
  EXPECT_TRUE(childDestroyed);
  Step(3);
  EXPECT_EQ(lines, (Lines{"parent.begin@0", "child.begin@0"}));
}

// The handle is a reference because it does not exist yet when the coroutine is created. The first
// await puts the read after the test has assigned it; a copy would still be null.
Routine StopsItself(RoutineScheduler& s, const RoutineHandle& self, Lines& out, bool& destroyed) {
  FrameGuard guard(destroyed);
  co_await NextFrame();
  // The frame cannot be freed while its own body is executing, so the stop takes effect at the
  // next suspension and the last line is not reached.
  s.Stop(self);
  out.push_back("after stop");  // the body runs on to its next suspension
  co_await NextFrame();
  out.push_back("never");
}

TEST_F(RoutineTest, RoutineCanStopItself) {
  bool destroyed = false;
  RoutineHandle self;
  self = Routines().Start(StopsItself(Routines(), self, lines, destroyed));
  Step();
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(Routines().IsRunning(self));
  Step();
  EXPECT_EQ(lines, Lines{"after stop"});
}

// The victims are read after the first await, through a reference, so a handle added once this
// routine has started is stopped too.
Routine StopsOthers(RoutineScheduler& s, std::vector<RoutineHandle>& victims, Lines& out) {
  co_await NextFrame();
  for (RoutineHandle v : victims) s.Stop(v);
  out.push_back("stopper");
  co_await NextFrame();
}

TEST_F(RoutineTest, StoppingOthersDuringAPassIsSafe) {
  bool early = false, late = false;
  int earlyResumes = 0, lateResumes = 0;
  std::vector<RoutineHandle> victims;
  victims.push_back(Routines().Start(Guarded(early, earlyResumes)));  // resumes before the stopper
  Routines().Start(StopsOthers(Routines(), victims, lines));
  // Started after the stopper and so due after it in the pass. The pair covers a victim that has
  // already had its turn and one that is still waiting for it.
  victims.push_back(Routines().Start(Guarded(late, lateResumes)));
  Step();
  EXPECT_TRUE(early && late);
  EXPECT_EQ(earlyResumes, 1);
  EXPECT_EQ(lateResumes, 0) << "stopped before its turn in the same pass";
  EXPECT_EQ(lines, Lines{"stopper"});
}

Routine StopsItselfFromPredicate(RoutineScheduler& s, const RoutineHandle& self, bool& destroyed) {
  FrameGuard guard(destroyed);
  // The predicate stops the routine and then reports the wait as satisfied, so the scheduler has
  // to notice the stop after the call and before it resumes the body.
  co_await WaitUntil([&] {
    s.Stop(self);
    return true;
  });
  ADD_FAILURE() << "resumed after being stopped";
}

TEST_F(RoutineTest, PredicateMayStopItsOwnRoutine) {
  bool destroyed = false;
  RoutineHandle self;
  self = Routines().Start(StopsItselfFromPredicate(Routines(), self, destroyed));
  Step();
  EXPECT_TRUE(destroyed);
}

TEST_F(RoutineTest, StaleHandlesDoNothing) {
  const RoutineHandle finished = Routines().Start(Steps(lines, "a", 0));
  bool destroyed = false;
  int resumes = 0;
  const RoutineHandle reused = Routines().Start(Guarded(destroyed, resumes));
  // Both handles name the same slot, so only the rest of the handle can tell the finished routine
  // from the one that now lives there.
  ASSERT_EQ(reused.index, finished.index) << "the test needs the slot to be reused";
  Routines().Stop(finished);
  Routines().Stop(RoutineHandle{});
  // An index far beyond the few slots this test has used must be ignored like a null handle.
  Routines().Stop(RoutineHandle{999, 1});
  EXPECT_TRUE(Routines().IsRunning(reused));
  EXPECT_FALSE(destroyed);
  Routines().Stop(reused);
  Routines().Stop(reused);  // twice is harmless
  EXPECT_TRUE(destroyed);
}

// ---------------------------------------------------------------- tasks

Task<int> Add(int a, int b) {
  co_await NextFrame();
  co_return a + b;
}

// Each Add waits one frame, so the sum takes two: 1 + 2 = 3 after the first and 3 + 10 = 13 after
// the second.
Task<int> SumOfSums() {
  const int x = co_await Add(1, 2);
  const int y = co_await Add(x, 10);
  co_return y;
}

// A unique_ptr cannot be copied, so this result has to be moved all the way out to the awaiting
// routine.
Task<std::unique_ptr<std::string>> MakeText() {
  co_await WaitForSecondsRealtime(0.1f);
  co_return std::make_unique<std::string>("crate");
}

Task<> Mark(Lines& out) {
  co_await EndOfFrame();
  out.push_back(At("void task"));
}

Routine UsesTasks(Lines& out) {
  const int sum = co_await SumOfSums();
  out.push_back(At("sum " + std::to_string(sum)));
  std::unique_ptr<std::string> text = co_await MakeText();
  out.push_back(At(*text));
  co_await Mark(out);
  out.push_back(At("done"));
}

TEST_F(RoutineTest, TasksReturnValuesThroughNestedAwaits) {
  Routines().Start(UsesTasks(lines));
  Step(10);
  // The text arrives six frames after the sum. Mark is then awaited before the end of frame 8 and
  // so completes in that same frame.
  EXPECT_EQ(lines, (Lines{"sum 13@2", "crate@8", "void task@8", "done@8"}));
}

TEST_F(RoutineTest, StartedTaskCanBeQueriedAndAwaitedElsewhere) {
  LogRecorder log;
  Task<int> task = SumOfSums();
  EXPECT_FALSE(task.IsStarted());
  // The task is passed as a named object, which the test keeps in order to query its state and
  // result while the scheduler runs it.
  const RoutineHandle h = Routines().Start(task);
  EXPECT_TRUE(task.IsStarted());
  EXPECT_TRUE(Routines().Start(task).IsNull()) << "a task runs once";
  EXPECT_TRUE(log.Contains("already been started"));
  Routines().Start([](Task<int>& t, Lines& out) -> Routine {
    const int v = co_await t;  // running elsewhere: waits for it
    out.push_back(At("waited " + std::to_string(v)));
    const int again = co_await t;  // finished: at once
    out.push_back(At("again " + std::to_string(again)));
  }(task, lines));
  // After one frame only the inner 1 + 2 is finished, so the task is still running; the second
  // frame completes it and lets the waiting routine go on.
  Step();
  EXPECT_FALSE(task.IsDone());
  Step();
  EXPECT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 13);
  EXPECT_FALSE(Routines().IsRunning(h));
  EXPECT_EQ(lines, (Lines{"waited 13@2", "again 13@2"}));
}

TEST_F(RoutineTest, FireAndForgetTaskRunsWithoutItsTaskObject) {
  // The temporary task object is gone after this statement, so the scheduler alone keeps the
  // coroutine alive until the end of frame 1.
  Routines().Start(Mark(lines));
  Step();
  EXPECT_EQ(lines, Lines{"void task@1"});
}

TEST_F(RoutineTest, StoppedTaskStaysStoppedAndStopsItsAwaiters) {
  Task<int> task = SumOfSums();
  const RoutineHandle h = Routines().Start(task);
  bool awaiterDestroyed = false;
  const RoutineHandle awaiter = Routines().Start([](Task<int>& t, bool& destroyed) -> Routine {
    FrameGuard guard(destroyed);
    co_await t;
    ADD_FAILURE() << "resumed by a task that never finished";
  }(task, awaiterDestroyed));
  Routines().Stop(h);
  // Stopped and done are separate states: a stopped task has no result to hand to an awaiter.
  EXPECT_TRUE(task.IsStopped());
  EXPECT_FALSE(task.IsDone());
  // The waiting routine is checked after one more frame; the test does not require it to be freed
  // within the Stop call.
  Step();
  EXPECT_TRUE(awaiterDestroyed);
  EXPECT_FALSE(Routines().IsRunning(awaiter));
  // Awaiting a task that is already stopped ends the new routine inside Start, so no step is
  // needed before the check.
  const RoutineHandle late = Routines().Start([](Task<int>& t) -> Routine {
    co_await t;
    ADD_FAILURE() << "awaiting a stopped task went on";
  }(task));
  EXPECT_FALSE(Routines().IsRunning(late));
}

}  // namespace
}  // namespace engine::test
