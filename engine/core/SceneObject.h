#pragma once
// An object in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Scene objects are created with SceneObject::Create (or by templates and scene builders) and
// owned by their scene; they are destroyed with Destroy(), which takes effect at the end of the
// frame, or DestroyImmediate().

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  // Creates an object in the parent's scene, or in the active scene when parent is null.
  static SceneObject& Create(std::string name = "SceneObject", Transform* parent = nullptr);
  // Creates a root object in the given scene.
  static SceneObject& CreateIn(Scene& scene, std::string name = "SceneObject");

  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // Counts every change of any object's layer, so indexes keyed by layer (the physics world's)
  // know when to look again without the objects knowing about them.
  static uint64_t LayerChanges();

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroying() const { return destroying_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const { return scene_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    Attach(std::move(owned), TypeName<T>(), detail::ExecutionPriorityOf<T>(), detail::CallbacksOf<T>());
    return c;
  }

  // The first component of class T (or derived from it) on this object.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (!c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  // Depth first, this object included.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.Children())
      if (auto* t = child->GetSceneObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_.Children())
      child->GetSceneObject().GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->Parent())
      if (auto* c = t->GetSceneObject().GetComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The first component not being destroyed whose class name is exactly className (see
  // FindExact). The UI asks this of every object it walks, many times a frame, so the answer is
  // kept per slot (one slot per looked-up class, numbered by ExactSlot) until the component
  // list or a component's destroying flag changes.
  Component* FindByExactName(std::string_view className, size_t slot) const {
    if (slot < kExactSlots && (exactKnown_ >> slot & 1u)) return exact_[slot];
    return LookUpExactName(className, slot);
  }
  static constexpr size_t kExactSlots = 4;
  // A slot per class asked for; classes beyond kExactSlots are looked up each time.
  static size_t NextExactSlot();

 private:
  friend class Scene;
  friend class Transform;
  friend class Lifecycle;
  friend class SceneManager;

  SceneObject(Scene& scene, std::string name);
  void Attach(std::unique_ptr<Component> component, std::string_view className, int priority,
              uint8_t callbacks);
  void Reparent(SceneObject* parent, bool worldPositionStays);
  void RefreshActiveInHierarchy();
  void MoveToScene(Scene& scene, bool asRoot);
  int RootIndex() const;
  void SetRootIndex(int index);
  Component* LookUpExactName(std::string_view className, size_t slot) const;
  // Called on every change FindByExactName's answers depend on.
  void ForgetExactLookUps() { exactKnown_ = 0; }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Scene* scene_;
  size_t sceneIndex_ = 0;  // slot in the scene's object list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  mutable Component* exact_[kExactSlots] = {};
  mutable uint8_t exactKnown_ = 0;  // bit per slot of exact_ that holds the current answer
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

// Destruction. Destroy marks the object or component and frees it at the end of the frame (it
// keeps working until then); destroying an object destroys its children and components.
void Destroy(SceneObject& object);
void Destroy(Component& component);
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

}  // namespace engine
