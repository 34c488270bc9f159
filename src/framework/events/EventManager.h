#pragma once
// The event bus. One handler list per record class; Send calls every handler registered for
// exactly that class, last registered first, before it returns.
//
// Dispatch walks the live list from the top down. A handler registered during a send lands
// above the walk and is not called by it; a handler unregistered during a send is left as a
// hole until the outermost send of its class ends, so positions never shift under the walk and
// no handler is called twice. Handlers not yet reached that are unregistered are skipped.
// Dispatch allocates nothing.
//
// The lists live as long as the engine run (one per engine instance).

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "src/framework/events/CustomEvent.h"
#include "src/framework/events/EventHandler.h"

namespace presswork {

template <class E>
class EventManagerFor {
 public:
  static void Register(const EventHandler<E>& h) {
    auto& list = Lists();
    for (const Slot& s : list.slots)
      if (s.live && s.handler == h) return;
    list.slots.push_back({h, true});
  }

  static void Unregister(const EventHandler<E>& h) {
    auto& list = Lists();
    for (size_t i = 0; i < list.slots.size(); ++i) {
      Slot& s = list.slots[i];
      if (s.live && s.handler == h) {
        s.live = false;
        list.holes = true;
        break;
      }
    }
    list.CompactIfIdle();
  }

  static void Send(E& record) {
    auto& list = Lists();
    ++list.depth;
    for (size_t i = list.slots.size(); i-- > 0;) {
      Slot& s = list.slots[i];
      if (!s.live) continue;
      if (!s.handler.ReceiverAlive()) {
        s.live = false;
        list.holes = true;
        continue;
      }
      // Copied: the call may grow the list and move its storage.
      const EventHandler<E> handler = s.handler;
      handler(record);
    }
    --list.depth;
    list.CompactIfIdle();
  }

  static size_t Count() {
    size_t n = 0;
    for (const Slot& s : Lists().slots) n += s.live && s.handler.ReceiverAlive();
    return n;
  }

 private:
  struct Slot {
    EventHandler<E> handler;
    bool live;
  };
  struct HandlerList {
    std::vector<Slot> slots;
    int depth = 0;
    bool holes = false;
    void CompactIfIdle() {
      if (depth != 0 || !holes) return;
      std::erase_if(slots, [](const Slot& s) { return !s.live; });
      holes = false;
    }
  };
  static HandlerList& Lists() { return engine::Engine::Get().Local<HandlerList>(); }
};

// The bus as the game calls it.
struct EventManager {
  template <class E>
  static void RegisterHandler(const EventHandler<E>& handler) {
    EventManagerFor<E>::Register(handler);
  }
  template <class E, class C>
  static void RegisterHandler(C* receiver, void (C::*method)(E&)) {
    EventManagerFor<E>::Register(EventHandler<E>(receiver, method));
  }
  template <class E>
  static void UnregisterHandler(const EventHandler<E>& handler) {
    EventManagerFor<E>::Unregister(handler);
  }
  template <class E, class C>
  static void UnregisterHandler(C* receiver, void (C::*method)(E&)) {
    EventManagerFor<E>::Unregister(EventHandler<E>(receiver, method));
  }
  template <class E>
  static void Send(E& record) {
    EventManagerFor<E>::Send(record);
  }
  template <class E>
  static void Send(E&& record) {
    EventManagerFor<E>::Send(record);
  }
};

}  // namespace presswork
