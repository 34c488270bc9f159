#pragma once
// Every live component, and for each class a query has asked about, the components of that class
// (or derived from it), so FindObjectOfType and FindObjectsOfType answer without walking every
// object of every scene. A class's list is made on the first query for it and kept up to date as
// components are attached and destroyed. Answers are then put in the order the walk of the loaded
// scenes would meet them (scenes in load order, the persistent scene last, depth first, an
// object's components before its children's), so they stay the same from run to run.

#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentIndex {
 public:
  using TypeTest = bool (*)(const Component&);

  // The components the test accepts, in no particular order; destroyed ones are gone.
  static const std::vector<Component*>& Passing(TypeTest test);
  // Of the candidates, those a walk of the loaded scenes meets (active in the hierarchy unless
  // includeInactive, neither they nor their objects being destroyed), appended in walk order.
  static void AppendInWalkOrder(const std::vector<Component*>& candidates, bool includeInactive,
                                std::vector<Component*>& out);
  static Component* FirstInWalkOrder(const std::vector<Component*>& candidates, bool includeInactive);

 private:
  friend class SceneObject;
  friend class Component;
  static void Add(Component& component);
  static void Remove(Component& component);
};

namespace detail {
template <class T>
bool IsOfClass(const Component& c) {
  return dynamic_cast<const T*>(&c) != nullptr;
}
}  // namespace detail

}  // namespace engine
