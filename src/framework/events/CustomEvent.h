#pragma once
// Event records. Each event is its own class derived from CustomEvent, built by a static
// Create(payload...) and sent with Send(); handlers get the record by reference for the length
// of the call only.
//
//   struct LevelUnloadedEvent : CustomEventOf<LevelUnloadedEvent> {
//     static LevelUnloadedEvent Create() { return {}; }
//   };
//   LevelUnloadedEvent::Create().Send();

namespace presswork {

// Records are plain values: made by Create, handed to handlers by reference, then gone.
class CustomEvent {};

template <class T>
class EventManagerFor;

// Gives a record class its Send(): dispatch goes to the handlers of exactly this class.
template <class Derived>
class CustomEventOf : public CustomEvent {
 public:
  void Send() { EventManagerFor<Derived>::Send(static_cast<Derived&>(*this)); }
};

}  // namespace presswork

// A record with one payload field, filled by its Create:
//   PRESSWORK_EVENT_WITH(SceneLoadedEvent, engine::Scene*, Scene)
// Name the payload type fully qualified when the field is named like a type.
#define PRESSWORK_EVENT_WITH(Name, Type, Field)           \
  struct Name : ::presswork::CustomEventOf<Name> {        \
    Type Field{};                                         \
    static Name Create(Type value) {                      \
      Name e;                                             \
      e.Field = value;                                    \
      return e;                                           \
    }                                                     \
  };

// Sending needs the bus; every record header gets it through here.
#include "src/framework/events/EventManager.h"
