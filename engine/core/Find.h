#pragma once
// Queries over the loaded scenes (the persistent scene included), walked in load order and
// depth first within each scene, so answers are stable from run to run.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/ComponentIndex.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace detail {
std::vector<Component*>& FoundScratch();  // kept between queries so they allocate nothing
}  // namespace detail

// Calls fn for each object until it answers true; inactive objects only if asked.
void ForEachSceneObject(bool includeInactive, const std::function<bool(SceneObject&)>& fn);

// The first component of class T (or derived) on an object active in the hierarchy, as the walk
// of ForEachSceneObject would meet it (the component index answers without the walk). Components
// not yet awoken count: a scene being loaded is searched too.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  Component* first =
      ComponentIndex::FirstInWalkOrder(ComponentIndex::Passing(&detail::IsOfClass<T>), includeInactive);
  return first ? dynamic_cast<T*>(first) : nullptr;
}

// Every such component, appended to out in walk order.
template <class T>
void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
  std::vector<Component*>& found = detail::FoundScratch();
  found.clear();
  ComponentIndex::AppendInWalkOrder(ComponentIndex::Passing(&detail::IsOfClass<T>), includeInactive, found);
  for (Component* c : found) out.push_back(dynamic_cast<T*>(c));
}

SceneObject* FindSceneObject(std::string_view name);  // first active object with this name
SceneObject* FindWithTag(std::string_view tag);       // first active object with this tag
void FindObjectsWithTag(std::string_view tag, std::vector<SceneObject*>& out);

}  // namespace engine
