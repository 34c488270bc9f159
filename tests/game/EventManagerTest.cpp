/*
 * Checks the event bus by sending small events and comparing a journal of who was called, in which
 * order, with the expected list. Handlers are an object with a method or a free function, kept per
 * event class, and a send walks them from the newest registration to the oldest. Most of the risk
 * lies in changes to that list: duplicates, removals in the middle of a send, and receivers
 * destroyed while still registered. Each test needs a running engine from the fixture, which also
 * gives it lists without leftovers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/SceneObject.h"
#include "src/framework/events/EventManager.h"

namespace presswork {
namespace {

struct PingEvent : CustomEventOf<PingEvent> {
  int value = 0;
  static PingEvent Create(int value) {
    PingEvent e;
    e.value = value;
    return e;
  }
};
struct OtherEvent : CustomEventOf<OtherEvent> {
  static OtherEvent Create() { return {}; }
};

// Writes its name and the event's value to a journal shared with the other listeners, so one
// vector shows the order of calls across objects: listener "a" given value 2 adds "a2".
struct Listener {
  std::string name;
  std::vector<std::string>* journal;
  void OnPing(PingEvent& e) { journal->push_back(name + std::to_string(e.value)); }
};

class EventManagerTest : public engine::test::EngineTest {
 protected:
  std::vector<std::string> journal;
  Listener a{"a", &journal}, b{"b", &journal}, c{"c", &journal};
};

TEST_F(EventManagerTest, LastRegisteredRunsFirstAndDuplicatesAreIgnored) {
  EventManager::RegisterHandler(&a, &Listener::OnPing);
  EventManager::RegisterHandler(&b, &Listener::OnPing);
  EventManager::RegisterHandler(&c, &Listener::OnPing);
  EventManager::RegisterHandler(&a, &Listener::OnPing);  // equal handler: nothing happens
  PingEvent::Create(1).Send();
  // The ignored second registration must also leave "a" in its old place. Had it moved to the
  // front, this would read a1, c1, b1.
  EXPECT_EQ(journal, (std::vector<std::string>{"c1", "b1", "a1"}));
  EventManager::UnregisterHandler(&b, &Listener::OnPing);
  EventManager::UnregisterHandler(&b, &Listener::OnPing);  // not registered any more
  OtherEvent::Create().Send();  // nobody ever listened to this class
  PingEvent::Create(2).Send();
  EXPECT_EQ(journal, (std::vector<std::string>{"c1", "b1", "a1", "c2", "a2"}));
}

// A handler that edits the list while it is being walked.
struct Editor {
  std::vector<std::string>* journal;
  Listener* toAdd = nullptr;
  Listener* toRemove = nullptr;
  bool removeSelf = false;
  void OnPing(PingEvent& e) {
    journal->push_back("editor" + std::to_string(e.value));
    if (removeSelf) EventManager::UnregisterHandler(this, &Editor::OnPing);
    if (toAdd) EventManager::RegisterHandler(toAdd, &Listener::OnPing);
    if (toRemove) EventManager::UnregisterHandler(toRemove, &Listener::OnPing);
    // The additions and removals happen on the first send alone, so the second one shows the
    // settled list. The self-removal flag needs no reset, because the editor is not called again
    // after it.
    toAdd = toRemove = nullptr;
  }
};

TEST_F(EventManagerTest, HandlersMayEditTheListDuringASend) {
  struct Case {
    const char* name;
    bool removeSelf, addC, removeA;
    std::vector<std::string> first, second;
  };
  // Registration order is a, editor, b, so a send runs b, editor, a. An added "c" goes to the
  // front, which the running send has already passed, so it first shows up as "c2". A removed "a"
  // still lies ahead of the editor and drops out of the same send.
  const Case cases[] = {
      {"self-unregister", true, false, false, {"b1", "editor1", "a1"}, {"b2", "a2"}},
      {"register during send", false, true, false, {"b1", "editor1", "a1"}, {"c2", "b2", "editor2", "a2"}},
      {"unregister one not yet called", false, false, true, {"b1", "editor1"}, {"b2", "editor2"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::Engine fresh;  // a new run: empty lists
    journal.clear();
    // The editor lives for one pass and two of the cases leave it registered, so the next pass
    // must begin with a fresh engine or the list would still hold its old address.
    Editor editor{&journal};
    editor.removeSelf = k.removeSelf;
    editor.toAdd = k.addC ? &c : nullptr;
    editor.toRemove = k.removeA ? &a : nullptr;
    EventManager::RegisterHandler(&a, &Listener::OnPing);
    EventManager::RegisterHandler(&editor, &Editor::OnPing);
    EventManager::RegisterHandler(&b, &Listener::OnPing);
    PingEvent::Create(1).Send();
    EXPECT_EQ(journal, k.first);
    journal.clear();
    PingEvent::Create(2).Send();
    EXPECT_EQ(journal, k.second);
  }
}

TEST_F(EventManagerTest, DestroyedComponentReceiversAreDroppedNotCalled) {
  struct Receiver : engine::Component {
    int* calls = nullptr;
    void OnPing(PingEvent&) { ++*calls; }
  };
  int calls = 0;
  auto& r = engine::SceneObject::Create("r").AddComponent<Receiver>();
  r.calls = &calls;
  EventManager::RegisterHandler(&r, &Receiver::OnPing);
  PingEvent::Create(1).Send();
  engine::DestroyImmediate(r.GetSceneObject());  // never unregistered
  PingEvent::Create(2).Send();
  EXPECT_EQ(calls, 1);
  // The dead receiver's entry is gone from the list, not just skipped while sending.
  EXPECT_EQ(EventManagerFor<PingEvent>::Count(), 0u);
}

TEST_F(EventManagerTest, FreeFunctionHandlersCompareByFunction) {
  // A lambda converts to a plain function pointer only without captures, so the counter has to be
  // static. It outlives the test, hence the reset below for repeated runs.
  static int calls = 0;
  calls = 0;
  void (*fn)(PingEvent&) = [](PingEvent&) { ++calls; };
  EventManager::RegisterHandler(EventHandler<PingEvent>(fn));
  // A second wrapper around the same function equals the first, so it adds nothing and the first
  // send counts one call. A third wrapper is then enough to unregister it, which leaves the total
  // at 1.
  EventManager::RegisterHandler(EventHandler<PingEvent>(fn));
  PingEvent::Create(0).Send();
  EventManager::UnregisterHandler(EventHandler<PingEvent>(fn));
  PingEvent::Create(0).Send();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace presswork
