#pragma once
// A component of which one instance lives per class, found in the loaded scenes or made on
// first request and kept across scene changes. Once the instance is destroyed, or the
// application quits, the class is shutting down for the rest of the run: Instance() answers
// null and HasInstance() false.

#include <mutex>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "src/framework/Extentions.h"
#include "src/framework/systems/ClassNames.h"

namespace presswork {

namespace detail {
// The first active component of exactly class T in the loaded scenes, woken or not.
template <class T>
T* FindExactComponent() {
  T* found = nullptr;
  engine::ForEachSceneObject(false, [&](engine::SceneObject& o) {
    for (const auto& c : o.Components()) {
      engine::Component& component = *c;
      if (!component.IsDestroying() && typeid(component) == typeid(T)) {
        found = static_cast<T*>(&component);
        return true;
      }
    }
    return false;
  });
  return found;
}
}  // namespace detail

template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() {
    ClassState& s = State();
    if (s.isShuttingDown) {
      engine::Log::Warning("Singleton Instance '" + FullClassName<T>() + "' already destroyed. Returning null.");
      return nullptr;
    }
    std::lock_guard<std::mutex> lock(s.lockObject);
    if (!s.instance) {
      if (T* found = detail::FindExactComponent<T>()) {
        s.instance = found;
      } else {
        engine::SceneObject& o = engine::SceneObject::Create(StringExtentions::GetLastType(FullClassName<T>()));
        T& created = o.AddComponent<T>();  // its creation step makes it the instance
        if (!s.instance) s.instance = &created;
        engine::Engine::Get().Scenes().DontDestroyOnLoad(o);
      }
    }
    if (!s.isInitialized && s.instance) {
      s.isInitialized = true;
      s.instance->Initialize();
    }
    return s.instance.Get();
  }

  static bool HasInstance() {
    ClassState& s = State();
    return s.instance && !s.instance->IsDestroying() && !s.isShuttingDown;
  }
  static bool IsInitialized() { return State().isInitialized; }

  void Awake() override {
    ClassState& s = State();
    if (!s.instance) {
      s.instance = static_cast<T*>(this);
    } else if (s.instance.Get() != this) {
      engine::Log::Error("Another instance of '" + FullClassName<T>() + "' already exists! Destroying self...");
      engine::DestroyImmediate(*this);
      return;
    }
    if (!s.isInitialized) {
      s.isInitialized = true;
      s.instance->Initialize();
    }
  }

  void OnDestroy() override {
    ClassState& s = State();
    if (s.instance.Get() != this) return;
    s.isShuttingDown = true;
    s.isInitialized = false;
    DeInitialize();
  }

  void OnApplicationQuit() override {
    ClassState& s = State();
    s.isShuttingDown = true;
    s.isInitialized = false;
  }

  virtual void Initialize() {}
  virtual void DeInitialize() {}

 private:
  // Class-wide state for this run.
  struct ClassState {
    bool isInitialized = false;
    bool isShuttingDown = false;
    std::mutex lockObject;
    engine::Ref<T> instance;
  };
  static ClassState& State() { return engine::Engine::Get().Local<ClassState>(); }
};

}  // namespace presswork
