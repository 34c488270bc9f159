#pragma once
// The registry: every game-wide system is registered under its own concrete class and reached
// from anywhere with Vantor::GetSystem<T>(), which finds or creates and starts a missing system
// before it returns. It also holds three remote configuration markers and the meta index.

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "src/framework/systems/ClassNames.h"
#include "src/framework/systems/ISystem.h"
#include "src/framework/systems/SingletonComponent.h"
#include "src/sdk/RemoteConfigMarker.h"

namespace presswork {

class Vantor : public SingletonComponent<Vantor> {
 public:
  Vantor();

  // Adds service under class T; refuses (and answers false) when T is already registered.
  template <class T>
  static bool AddSystem(ISystem* service) {
    auto [it, added] = Systems().try_emplace(std::type_index(typeid(T)), service);
    if (!added)
      engine::Log::Exception("ArgumentException: An item with the same key has already been added. Key: " +
                             FullClassName<T>());
    return added;
  }

  // The system registered under exactly class T, found in the loaded scenes or created on a new
  // object named after the class, and started, first if needed. Null only if T cannot register.
  template <class T>
  static T* GetSystem() {
    if (T* t = Lookup<T>()) return t;
    T* system = detail::FindExactComponent<T>();
    if (!system) {
      engine::SceneObject& o = engine::SceneObject::Create(StringExtentions::GetLastType(FullClassName<T>()));
      system = &o.AddComponent<T>();
    }
    system->Init();
    return Lookup<T>();
  }

  // The registered system of class T, or null; never creates one.
  template <class T>
  static T* FindSystem() {
    return Lookup<T>();
  }

  // A component's cached system: fetched (and if need be created) on first use, fetched again
  // once the cached one is gone.
  template <class T>
  static T* GetSystem(engine::Ref<T>& cache) {
    if (!cache) cache = GetSystem<T>();
    return cache.Get();
  }

  template <class T>
  static void RemoveService(ISystem* /*service*/) {
    Systems().erase(std::type_index(typeid(T)));
  }

  int64_t GetPrintValueMultiplier() const { return _printValueMultiplier.GetLong(); }
  int32_t GetMetaSystemIndex() const { return MetaIndex(); }
  int32_t MetaIndex() const { return metaIndex_; }
  void SetMetaIndex(int32_t index) { metaIndex_ = index; }

 private:
  using SystemMap = std::unordered_map<std::type_index, ISystem*>;
  static SystemMap& Systems() { return engine::Engine::Get().Local<SystemMap>(); }

  template <class T>
  static T* Lookup() {
    SystemMap& map = Systems();
    auto it = map.find(std::type_index(typeid(T)));
    return it == map.end() ? nullptr : static_cast<T*>(it->second);
  }

  RemoteConfigMarker _economyType;
  RemoteConfigMarker _printValueMultiplier;
  RemoteConfigMarker _metaSystemIndex;
  int32_t metaIndex_ = 0;
};

}  // namespace presswork
