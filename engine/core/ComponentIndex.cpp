/*
 * Answers queries for components by class without walking the scenes. Add and Remove maintain a
 * flat list of components plus one list per type test, and Passing builds such a list the first
 * time its test is seen. Removal swaps items around, so the lists have no useful order; the two
 * WalkOrder functions restore it by giving each candidate an integer key for its place in the
 * hierarchy and comparing keys. The state is one process-wide Index whose scratch vectors are
 * reused, so queries must not overlap.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// Equals the initial value of indexSlot_, so Remove does nothing for a component that was never
// added.
constexpr uint32_t kNotIndexed = std::numeric_limits<uint32_t>::max();
// Lists past this many are searched on every removal instead of being marked on the component.
constexpr size_t kMarkedLists = 64;

// The test is also the list's identity: Passing compares it to find an existing list.
struct ClassList {
  ComponentIndex::TypeTest test;
  std::vector<Component*> items;
};

struct Index {
  std::vector<Component*> all;
  std::vector<ClassList> classes;
  // Scratch of the ordering, kept so that queries allocate nothing once it has grown.
  std::vector<int> keys;
  // The smallest key so far in FirstInWalkOrder.
  std::vector<int> best;
  // One component's slice of keys, held as an offset because keys may reallocate while it grows.
  struct Entry {
    size_t from, size;
    Component* component;
  };
  std::vector<Entry> entries;
};

// Never destroyed: components of a static engine may outlive any other static.
Index& TheIndex() {
  static Index* index = new Index;
  return *index;
}

// Fills the gap with the last item, which avoids shifting the rest but changes the order. Does
// nothing if the component is not in the list.
void EraseSwapping(std::vector<Component*>& list, const Component* c) {
  if (auto it = std::find(list.begin(), list.end(), c); it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

// Appends the component's place in the walk of the loaded scenes, root first, to keys: the
// scene's rank, the root's place, each sibling index down to its object, then -1 and its place
// among the object's components (-1 puts an object's components before its children). False
// when the walk does not meet it.
bool AppendWalkKey(const Component& c, bool includeInactive, std::vector<int>& keys) {
  const SceneObject& object = c.GetSceneObject();
  if (c.IsDestroying() || (!includeInactive && !object.ActiveInHierarchy())) return false;
  const size_t from = keys.size();
  const auto& components = object.Components();
  const auto at = std::find_if(components.begin(), components.end(), [&](const auto& p) { return p.get() == &c; });
  if (at == components.end()) return false;
  // Parts are pushed from the component up to its scene and reversed at the end. Component 1 of
  // the child at sibling index 2, under root 0 of scene 3, is pushed as 1, -1, 2, 0, 3 and becomes
  // 3, 0, 2, -1, 1.
  keys.push_back(static_cast<int>(at - components.begin()));
  keys.push_back(-1);
  const SceneObject* o = &object;
  for (;;) {
    // One ancestor being destroyed rules out everything below it.
    if (o->IsDestroying()) return false;
    const Transform* parent = o->GetTransform().Parent();
    if (!parent) break;
    keys.push_back(o->GetTransform().SiblingIndex());
    o = &parent->GetSceneObject();
  }
  const Scene* scene = o->GetScene();
  if (!scene) return false;
  const auto& roots = scene->RootObjects();
  const auto root = std::find(roots.begin(), roots.end(), o);
  if (root == roots.end()) return false;
  keys.push_back(static_cast<int>(root - roots.begin()));
  SceneManager& scenes = Engine::Get().Scenes();
  const auto& loaded = scenes.LoadedScenes();
  int rank = -1;
  for (size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i].get() == scene) rank = loaded[i]->IsLoaded() ? static_cast<int>(i) : -1;
  // The persistent scene sorts after the others: with two scenes in the list, at ranks 0 and 1, it
  // gets 2.
  if (scene == &scenes.PersistentScene()) rank = static_cast<int>(loaded.size());
  if (rank < 0) return false;
  keys.push_back(rank);
  // Only this component's part is reversed, since keys may already hold those of earlier
  // candidates.
  std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(from), keys.end());
  return true;
}

}  // namespace

void ComponentIndex::Add(Component& component) {
  Index& index = TheIndex();
  component.indexSlot_ = static_cast<uint32_t>(index.all.size());
  index.all.push_back(&component);
  for (size_t i = 0; i < index.classes.size(); ++i)
    if (index.classes[i].test(component)) {
      index.classes[i].items.push_back(&component);
      if (i < kMarkedLists) component.indexLists_ |= uint64_t{1} << i;
    }
}

void ComponentIndex::Remove(Component& component) {
  if (component.indexSlot_ == kNotIndexed) return;
  Index& index = TheIndex();
  Component* last = index.all.back();
  // The last component takes over the freed slot, so removal from this list needs no search.
  index.all[component.indexSlot_] = last;
  last->indexSlot_ = component.indexSlot_;
  index.all.pop_back();
  // This must follow the slot update above: when the component is itself the last one, that line
  // has just written its old slot back.
  component.indexSlot_ = kNotIndexed;
  // Membership comes from the mask because ~Component calls this when the derived part is already
  // gone, and a type test may no longer pass. Checking i first also keeps the shift below the
  // mask's 64 bits.
  for (size_t i = 0; i < index.classes.size(); ++i)
    if (i >= kMarkedLists || (component.indexLists_ >> i & 1u) != 0) EraseSwapping(index.classes[i].items, &component);
  component.indexLists_ = 0;
}

// Use the returned reference before asking with a new test, because growing classes can move the
// lists. Add and Remove also change its contents.
const std::vector<Component*>& ComponentIndex::Passing(TypeTest test) {
  Index& index = TheIndex();
  for (const ClassList& list : index.classes)
    if (list.test == test) return list.items;
  const size_t slot = index.classes.size();
  ClassList& list = index.classes.emplace_back(ClassList{test, {}});
  for (Component* c : index.all)
    if (test(*c)) {
      list.items.push_back(c);
      if (slot < kMarkedLists) c->indexLists_ |= uint64_t{1} << slot;
    }
  return list.items;
}

void ComponentIndex::AppendInWalkOrder(const std::vector<Component*>& candidates, bool includeInactive,
                                       std::vector<Component*>& out) {
  Index& index = TheIndex();
  index.keys.clear();
  index.entries.clear();
  for (Component* c : candidates) {
    // A rejected candidate may leave a partial key behind, and keys is cut back to this length.
    const size_t from = index.keys.size();
    if (AppendWalkKey(*c, includeInactive, index.keys))
      index.entries.push_back({from, index.keys.size() - from, c});
    else
      index.keys.resize(from);
  }
  // Taken only once keys has stopped growing, as a reallocation would invalidate it.
  const int* keys = index.keys.data();
  std::sort(index.entries.begin(), index.entries.end(), [keys](const Index::Entry& a, const Index::Entry& b) {
    return std::lexicographical_compare(keys + a.from, keys + a.from + a.size, keys + b.from, keys + b.from + b.size);
  });
  for (const Index::Entry& e : index.entries) out.push_back(e.component);
}

// A single pass that keeps the smallest key, which spares the sort when one component is enough.
// Returns null if no candidate is met in the walk.
Component* ComponentIndex::FirstInWalkOrder(const std::vector<Component*>& candidates, bool includeInactive) {
  Index& index = TheIndex();
  Component* first = nullptr;
  for (Component* c : candidates) {
    index.keys.clear();
    if (!AppendWalkKey(*c, includeInactive, index.keys)) continue;
    if (first && !std::lexicographical_compare(index.keys.begin(), index.keys.end(), index.best.begin(), index.best.end()))
      continue;
    first = c;
    // The swap keeps the winning key without copying and leaves the old storage for the next
    // candidate.
    index.best.swap(index.keys);
  }
  return first;
}

}  // namespace engine
