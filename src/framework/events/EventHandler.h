#pragma once
// A handler of records of class E: an operation of a receiving object, or a free function.
// Two handlers are equal when they name the same operation of the same receiver, so a
// component may build the handler afresh to unregister it.
//
// A receiver that is an engine object is watched: once it is destroyed its handler is skipped
// and dropped instead of being called on freed memory.

#include <cstring>
#include <type_traits>

#include "engine/core/Object.h"

namespace presswork {

template <class E>
class EventHandler {
 public:
  template <class C>
  EventHandler(C* receiver, void (C::*method)(E&)) : receiver_(receiver), invoke_(&InvokeMember<C>) {
    static_assert(sizeof(method) <= sizeof(method_), "member pointer does not fit");
    std::memcpy(method_, &method, sizeof(method));
    if constexpr (std::is_base_of_v<engine::Object, C>) watched_ = receiver->Id();
  }
  explicit EventHandler(void (*fn)(E&)) : invoke_(&InvokeFree) {
    std::memcpy(method_, &fn, sizeof(fn));
  }

  void operator()(E& e) const { invoke_(*this, e); }
  // False once a watched receiver was destroyed.
  bool ReceiverAlive() const { return watched_.IsNull() || engine::ObjectTable::Get().IsAlive(watched_); }

  friend bool operator==(const EventHandler& a, const EventHandler& b) {
    return a.receiver_ == b.receiver_ && a.invoke_ == b.invoke_ && std::memcmp(a.method_, b.method_, sizeof(a.method_)) == 0;
  }

 private:
  using Invoke = void (*)(const EventHandler&, E&);

  template <class C>
  static void InvokeMember(const EventHandler& h, E& e) {
    void (C::*method)(E&);
    std::memcpy(&method, h.method_, sizeof(method));
    (static_cast<C*>(h.receiver_)->*method)(e);
  }
  static void InvokeFree(const EventHandler& h, E& e) {
    void (*fn)(E&);
    std::memcpy(&fn, h.method_, sizeof(fn));
    fn(e);
  }

  void* receiver_ = nullptr;
  alignas(void*) unsigned char method_[2 * sizeof(void*)] = {};
  Invoke invoke_;
  engine::ObjectId watched_;
};

}  // namespace presswork
