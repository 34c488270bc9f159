/*
 * Creates scene objects, attaches components to them and keeps their place in the hierarchy, their
 * scene and their activity consistent. The scene owns each object and the object owns its
 * components, while parent and child links are plain pointers. A new object is first a root of its
 * scene and is then moved under its parent if it has one. Activity is stored per object and
 * recomputed down the subtree after a toggle or a reparent, before the life cycle is told.
 * Destruction is handed to the life cycle.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/ComponentIndex.h"
#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() {
  // Components go before the object they point to, each out of the list before it is freed.
  while (!components_.empty()) {
    std::unique_ptr<Component> last = std::move(components_.back());
    components_.pop_back();
    // Runs before `last` frees the component at the closing brace, so no remembered answer still
    // points to it by then.
    ForgetExactLookUps();
  }
}

SceneObject& SceneObject::CreateIn(Scene& scene, std::string name) {
  auto owned = std::unique_ptr<SceneObject>(new SceneObject(scene, std::move(name)));
  SceneObject& o = *owned;
  scene.Adopt(std::move(owned));
  scene.AddRoot(o);
  return o;
}

SceneObject& SceneObject::Create(std::string name, Transform* parent) {
  Scene& scene = parent ? *parent->GetSceneObject().scene_ : *Engine::Get().Scenes().GetActiveScene();
  SceneObject& o = CreateIn(scene, std::move(name));
  // False keeps the local pose, so the new object takes its place relative to the parent.
  if (parent) o.Reparent(&parent->GetSceneObject(), false);
  return o;
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::string_view className, int priority,
                         uint8_t callbacks) {
  Component& c = *component;
  c.owner_ = this;
  c.className_ = className;
  c.priority_ = priority;
  c.callbacks_ = callbacks;
  components_.push_back(std::move(component));
  transform_.TouchLayout();
  ForgetExactLookUps();
  ComponentIndex::Add(c);
  // Comes last because the life cycle may call into the component, which by now has its owner and
  // is listed and indexed.
  Engine::Get().GetLifecycle().OnAttached(c);
}

// Slow path of FindByExactName. A miss is remembered too, as null with its bit set: slot 2 sets
// bit value 4, and later calls skip the scan until ForgetExactLookUps clears the bits.
Component* SceneObject::LookUpExactName(std::string_view className, size_t slot) const {
  Component* found = nullptr;
  for (const auto& c : components_)
    if (c->ClassName() == className && !c->IsDestroying()) {
      found = c.get();
      break;
    }
  if (slot < kExactSlots) {
    exact_[slot] = found;
    exactKnown_ = static_cast<uint8_t>(exactKnown_ | (1u << slot));
  }
  return found;
}

size_t SceneObject::NextExactSlot() {
  static size_t next = 0;
  return next++;
}

namespace {
uint64_t layerChanges = 0;
}  // namespace

void SceneObject::SetLayer(int layer) {
  // Setting the same layer again must not count, or indexes keyed by layer would refresh for
  // nothing.
  if (layer_ == layer) return;
  layer_ = layer;
  ++layerChanges;
}

uint64_t SceneObject::LayerChanges() { return layerChanges; }

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the object's own flag changes, so no callbacks follow.
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  // Walk the subtree, noting every object whose activity in the hierarchy changes, then tell
  // the life cycle once all flags are consistent.
  Lifecycle& life = Engine::Get().GetLifecycle();
  std::vector<ObjectId>& changed = life.ActivityStack();
  const size_t from = changed.size();
  auto walk = [&](auto& self, SceneObject& o, bool parentActive) -> void {
    const bool now = parentActive && o.activeSelf_;
    if (now != o.activeInHierarchy_) {
      o.activeInHierarchy_ = now;
      changed.push_back(o.Id());
    }
    for (Transform* child : o.transform_.Children()) self(self, child->GetSceneObject(), now);
  };
  const Transform* parent = transform_.Parent();
  walk(walk, *this, parent ? parent->GetSceneObject().activeInHierarchy_ : true);
  if (changed.size() > from) {
    transform_.TouchLayout();
    // One flag serves all entries, since descendants can only change in the same direction as this
    // object. An index is passed because nested changes may grow the vector and move its storage.
    life.OnActivityChanged(from, activeInHierarchy_);
  }
  changed.resize(from);
}

void SceneObject::Reparent(SceneObject* parent, bool worldPositionStays) {
  // Refusing cycles keeps the recursive walks over children finite.
  if (parent == this || (parent && parent->transform_.IsChildOf(transform_))) {
    Log::Error("SetParent: an object cannot become a child of itself or of its own descendant.");
    return;
  }
  Transform* oldParent = transform_.parent_;
  if (parent && &parent->transform_ == oldParent) return;
  // The world pose is read while the old parent chain is still in place.
  const Vector3 worldPos = transform_.Position();
  const Quaternion worldRot = transform_.Rotation();
  const Vector3 worldScale = transform_.LossyScale();

  if (oldParent) transform_.DetachFromParent();
  else scene_->RemoveRoot(*this);

  if (parent) {
    if (parent->scene_ != scene_) MoveToScene(*parent->scene_, false);
    transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&transform_);
    transform_.MarkWorldDirty();
  } else {
    scene_->AddRoot(*this);
  }

  transform_.TouchLayout();  // the new parent's chain; leaving touched the old one
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    const Vector3 ps = parent ? parent->transform_.LossyScale() : Vector3::One();
    // World scale 2 under a parent scale of 4 gives local 0.5; a zero parent axis gives 0 instead
    // of dividing by zero.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    transform_.SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  RefreshActiveInHierarchy();
}

void SceneObject::MoveToScene(Scene& scene, bool asRoot) {
  // Moves this object and its subtree into another scene, as a root there or not.
  Scene& from = *scene_;
  // `from` is bound beforehand because Adopt rewrites each object's scene_. Only ownership moves;
  // the parent and child links stay as they are.
  auto walk = [&](auto& self, SceneObject& o) -> void {
    auto owned = from.Release(o);
    scene.Adopt(std::move(owned));
    for (Transform* child : o.transform_.Children()) self(self, child->GetSceneObject());
  };
  walk(walk, *this);
  if (asRoot) scene.AddRoot(*this);  // Release dropped it from the old roots
}

int SceneObject::RootIndex() const {
  const auto& roots = scene_->roots_;
  const auto it = std::find(roots.begin(), roots.end(), this);
  return static_cast<int>(it - roots.begin());
}

// The object must be a root. It is erased first, so the index counts among the others: in A, B, C,
// moving A to 1 gives B, A, C. Negative values go to the front and large ones to the end.
void SceneObject::SetRootIndex(int index) {
  auto& roots = scene_->roots_;
  std::erase(roots, this);
  const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), roots.size());
  roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Destroy(SceneObject& object) { Engine::Get().GetLifecycle().QueueDestroy(object); }
void Destroy(Component& component) { Engine::Get().GetLifecycle().QueueDestroy(component); }
void DestroyImmediate(SceneObject& object) { Engine::Get().GetLifecycle().DestroyNow(object); }
void DestroyImmediate(Component& component) { Engine::Get().GetLifecycle().DestroyNow(component); }

}  // namespace engine
