#pragma once
// The registry: every game-wide system is registered under its own concrete class and reached
// from anywhere with Vantor::GetSystem<T>(), which finds or creates and starts a missing system
// before it returns. It also holds the remotely tuned print value multiplier (applied by whoever
// builds the registry; 1 until then) and the meta index.

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "src/framework/systems/ClassNames.h"
#include "src/framework/systems/ISystem.h"
#include "src/framework/systems/SingletonComponent.h"

namespace presswork {

class Vantor : public SingletonComponent<Vantor> {
 public:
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

  // An interface that a lower layer declares and a higher one implements: the implementation
  // offers itself while it lives, the lower layer finds it (or null) without knowing its class.
  // The first offer stands, as the first system of a class does.
  template <class I>
  static bool Provide(I* implementation) {
    return Provided().try_emplace(std::type_index(typeid(I)), implementation).second;
  }
  template <class I>
  static void Withdraw(I* implementation) {
    ProvidedMap& map = Provided();
    auto it = map.find(std::type_index(typeid(I)));
    if (it != map.end() && it->second == implementation) map.erase(it);
  }
  template <class I>
  static I* FindProvided() {
    ProvidedMap& map = Provided();
    auto it = map.find(std::type_index(typeid(I)));
    return it == map.end() ? nullptr : static_cast<I*>(it->second);
  }

  int64_t GetPrintValueMultiplier() const { return printValueMultiplier_; }
  void SetPrintValueMultiplier(int64_t multiplier) { printValueMultiplier_ = multiplier; }
  int32_t GetMetaSystemIndex() const { return MetaIndex(); }
  int32_t MetaIndex() const { return metaIndex_; }
  void SetMetaIndex(int32_t index) { metaIndex_ = index; }

 private:
  using SystemMap = std::unordered_map<std::type_index, ISystem*>;
  static SystemMap& Systems() { return engine::Engine::Get().Local<SystemMap>(); }
  struct ProvidedMap : std::unordered_map<std::type_index, void*> {};
  static ProvidedMap& Provided() { return engine::Engine::Get().Local<ProvidedMap>(); }

  template <class T>
  static T* Lookup() {
    SystemMap& map = Systems();
    auto it = map.find(std::type_index(typeid(T)));
    return it == map.end() ? nullptr : static_cast<T*>(it->second);
  }

  int64_t printValueMultiplier_ = 1;
  int32_t metaIndex_ = 0;
};

}  // namespace presswork
