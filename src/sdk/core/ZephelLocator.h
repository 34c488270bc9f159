#pragma once
// The SDK's service locator: one lazily made object per requested class (the managers of the
// services), kept for the whole run, and keyed values that packages hand to each other
// (observables). Both belong to the running engine, so every test's engine starts empty.
//
// Located classes derive from LocatorObject, so that GetAll can find the ones that implement an
// interface (the tracking-permission listeners, the external-id receivers).

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"

namespace presswork {

class LocatorObject {
 public:
  virtual ~LocatorObject() = default;
};

class ZephelLocator {
 public:
  // The object registered for T, made with T's default constructor on first request.
  template <class T>
  static T& Get() {
    static_assert(std::is_base_of_v<LocatorObject, T>, "located classes derive from LocatorObject");
    const std::string_view key = engine::TypeName<T>();
    if (LocatorObject* found = Find(key)) return *static_cast<T*>(found);
    return static_cast<T&>(Register(key, std::make_unique<T>()));
  }

  // The object registered for T, or null when none was requested yet.
  template <class T>
  static T* FindExisting() {
    return static_cast<T*>(Find(engine::TypeName<T>()));
  }

  // Every object made so far whose class is T or derives from it, in the order they were made.
  template <class T>
  static std::vector<T*> GetAll() {
    std::vector<T*> all;
    for (LocatorObject* o : Objects())
      if (T* t = dynamic_cast<T*>(o)) all.push_back(t);
    return all;
  }

  // Registers a keyed value; a key given before keeps its first value (and is logged).
  static void SetObservable(std::string_view key, std::any observable);
  // The value under key; an empty T when there is none (logged) or it holds another type.
  template <class T>
  static T GetObservable(std::string_view key) {
    if (const std::any* value = FindObservable(key))
      if (const T* typed = std::any_cast<T>(value)) return *typed;
    return T{};
  }

 private:
  static LocatorObject* Find(std::string_view key);
  static LocatorObject& Register(std::string_view key, std::unique_ptr<LocatorObject> object);
  static std::vector<LocatorObject*> Objects();
  static const std::any* FindObservable(std::string_view key);
};

}  // namespace presswork
