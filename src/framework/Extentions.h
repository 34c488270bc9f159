#pragma once
// Small helpers on lists, vectors, colours, scene objects and transforms that many parts of the
// game name, and the transform snapshot records they answer.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"

namespace presswork {

class TransformData {
 public:
  constexpr TransformData() = default;
  constexpr TransformData(engine::Vector3 position_, engine::Quaternion rotation_, engine::Vector3 scale_)
      : position(position_), rotation(rotation_), scale(scale_) {}

  constexpr engine::Vector3 Position() const { return position; }
  constexpr engine::Quaternion Rotation() const { return rotation; }
  constexpr engine::Vector3 Scale() const { return scale; }
  constexpr bool operator==(const TransformData&) const = default;

 private:
  engine::Vector3 position;
  engine::Quaternion rotation;
  engine::Vector3 scale = engine::Vector3::One();
};

// Member functions named after the record types shadow them inside these classes, so the
// types are written qualified here. The ray has no equality, so neither has this record.
class TransformDataWithDirection {
 public:
  constexpr TransformDataWithDirection() = default;
  constexpr TransformDataWithDirection(presswork::TransformData transformData_, engine::Ray ray_)
      : transformData(transformData_), ray(ray_) {}

  constexpr presswork::TransformData TransformData() const { return transformData; }
  constexpr engine::Ray Ray() const { return ray; }

 private:
  presswork::TransformData transformData;
  engine::Ray ray;
};

class TransformDataWithDirections {
 public:
  constexpr TransformDataWithDirections() = default;
  constexpr TransformDataWithDirections(presswork::TransformData transformData_, engine::Vector3 up_,
                                        engine::Vector3 right_, engine::Vector3 forward_)
      : transformData(transformData_), up(up_), right(right_), forward(forward_) {}

  constexpr presswork::TransformData TransformData() const { return transformData; }
  constexpr engine::Vector3 Up() const { return up; }
  constexpr engine::Vector3 Right() const { return right; }
  constexpr engine::Vector3 Forward() const { return forward; }
  constexpr bool operator==(const TransformDataWithDirections&) const = default;

 private:
  presswork::TransformData transformData;
  engine::Vector3 up;
  engine::Vector3 right;
  engine::Vector3 forward;
};

namespace detail {
template <class T>
struct IsSmartPointer : std::false_type {};
template <class U>
struct IsSmartPointer<std::shared_ptr<U>> : std::true_type {};
template <class U>
struct IsSmartPointer<std::unique_ptr<U>> : std::true_type {};

template <class T>
T OwnCopy(const T& element) {
  if constexpr (IsSmartPointer<T>::value) {
    using U = typename T::element_type;
    if (!element) return nullptr;
    if constexpr (std::is_same_v<T, std::shared_ptr<U>>)
      return std::make_shared<U>(*element);
    else
      return std::make_unique<U>(*element);
  } else {
    return element;
  }
}
}  // namespace detail

// The random source is injected: `range(minInclusive, maxExclusive)` answers an integer drawn
// uniformly from that range, as the engine's random integer range does. Tests pass a fixed one.
struct ListExtentions {
  // Elements are shared: a list of pointers or handles gives a second list of the same ones.
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& list) {
    return list;
  }

  // Each element is copied; for shared and unique pointers the pointee is copied (as its static
  // type), so the new list owns objects of its own. Raw pointers own nothing to copy.
  template <class T>
  static std::vector<T> DeepClone(const std::vector<T>& list) {
    static_assert(!std::is_pointer_v<T>, "DeepClone cannot copy what a raw pointer points to");
    std::vector<T> copy;
    copy.reserve(list.size());
    for (const T& element : list) copy.push_back(detail::OwnCopy(element));
    return copy;
  }

  // Returns every element to the pool at once, then clears the list, keeping its capacity so a
  // cached list refills without allocating. The pool takes the element (pool.Release(element))
  // or, for a list of pointers, what it points to (pool.Release(*element)), as a pool of scene
  // objects does.
  template <class T, class Pool>
  static void DespawnCachedList(std::vector<T>& list, Pool& pool) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if constexpr (requires { pool.Release(list[i]); })
        pool.Release(list[i]);
      else
        pool.Release(*list[i]);
    }
    list.clear();
  }

  // A uniformly chosen element, or null for an empty list (index then -1). Works on const
  // and mutable lists alike and answers a pointer of the matching constness.
  template <class List, class Range>
  static auto GetRandom(List& list, Range&& range) -> decltype(list.data()) {
    int index;
    return GetRandom(list, index, range);
  }
  template <class List, class Range>
  static auto GetRandom(List& list, int& index, Range&& range) -> decltype(list.data()) {
    index = -1;
    if (list.empty()) return nullptr;
    index = range(0, static_cast<int>(list.size()));
    return list.data() + index;
  }

  // The same over the elements whose index is not listed. The index given back counts within
  // the remaining elements, not within the whole list.
  template <class List, class Range>
  static auto GetRandom(List& list, const std::vector<int>& notIncludedIndexes, Range&& range)
      -> decltype(list.data()) {
    int index;
    return GetRandom(list, notIncludedIndexes, index, range);
  }
  template <class List, class Range>
  static auto GetRandom(List& list, const std::vector<int>& notIncludedIndexes, int& index, Range&& range)
      -> decltype(list.data()) {
    // Walks the list instead of building the filtered copy, so a draw allocates nothing.
    index = -1;
    const auto included = [&](std::size_t i) {
      for (int excluded : notIncludedIndexes)
        if (excluded >= 0 && static_cast<std::size_t>(excluded) == i) return false;
      return true;
    };
    int count = 0;
    for (std::size_t i = 0; i < list.size(); ++i) count += included(i);
    if (count == 0) return nullptr;
    index = range(0, count);
    int seen = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
      if (included(i) && seen++ == index) return list.data() + i;
    return nullptr;
  }
};

struct Vector3Extentions {
  static constexpr engine::Vector3 SetX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static constexpr engine::Vector3 SetY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static constexpr engine::Vector3 SetZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static constexpr engine::Vector3 ZeroX(engine::Vector3 v) { return {0, v.y, v.z}; }
  static constexpr engine::Vector3 ZeroY(engine::Vector3 v) { return {v.x, 0, v.z}; }
  static constexpr engine::Vector3 ZeroZ(engine::Vector3 v) { return {v.x, v.y, 0}; }
  static constexpr engine::Vector2 GetVector2AsXY(engine::Vector3 v) { return {v.x, v.y}; }
  static constexpr engine::Vector2 GetVector2AsXZ(engine::Vector3 v) { return {v.x, v.z}; }
};

struct Vector2Extentions {
  static constexpr engine::Vector3 GetVector3AsXY(engine::Vector2 v) { return {v.x, v.y, 0}; }
  static constexpr engine::Vector3 GetVector3AsXZ(engine::Vector2 v) { return {v.x, 0, v.y}; }
  static constexpr float GetMin(engine::Vector2 v) { return v.x < v.y ? v.x : v.y; }
  static constexpr float GetMax(engine::Vector2 v) { return v.x < v.y ? v.y : v.x; }
  // Inclusive at both ends; the vector need not be ordered.
  static constexpr bool IsInBetween(engine::Vector2 v, float value) {
    return GetMin(v) <= value && value <= GetMax(v);
  }
};

struct ColorExtentions {
  static constexpr engine::Color SetAlpha(engine::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
};

struct SceneObjectExtentions {
  static void Show(engine::SceneObject& object) { object.SetActive(true); }
  static void Hide(engine::SceneObject& object) { object.SetActive(false); }
};

struct TransformExtentions {
  // World position and rotation with the local scale.
  static TransformData GetTransformData(const engine::Transform& transform);
  static TransformData GetLocalTransformData(const engine::Transform& transform);
  // World position, rotation and scale.
  static TransformData GetTransformDataWithLossyScale(const engine::Transform& transform);

  // The same records plus a ray from the record's position along the world forward direction.
  static TransformDataWithDirection GetTransformDataWithDirection(const engine::Transform& transform);
  static TransformDataWithDirection GetLocalTransformDataWithDirection(const engine::Transform& transform);
  static TransformDataWithDirection GetTransformDataWithDirectionAndLossyScale(
      const engine::Transform& transform);

  // The same records plus the world up, right and forward directions.
  static TransformDataWithDirections GetTransformDataWithDirections(const engine::Transform& transform);
  static TransformDataWithDirections GetLocalTransformDataWithDirections(const engine::Transform& transform);
  static TransformDataWithDirections GetTransformDataWithDirectionsAndLossyScale(
      const engine::Transform& transform);

  // A box that starts with zero size at the transform's world position and grows to enclose
  // every renderer on the transform and below it (on inactive objects only when asked),
  // skipping renderers of particle effects. The engine has no renderer yet, so the classes are
  // parameters: RendererT is the renderer component, whose Bounds() answers its world box of
  // class BoundsT (constructed from centre and size, grown with Encapsulate); a renderer whose
  // object carries a ParticleT belongs to a particle effect.
  template <class RendererT, class ParticleT,
            class BoundsT = std::decay_t<decltype(std::declval<const RendererT&>().Bounds())>>
  static BoundsT GetMaxBounds(const engine::Transform& transform, bool includeInactive) {
    BoundsT bounds(transform.Position(), engine::Vector3::Zero());
    std::vector<RendererT*> renderers;
    transform.GetSceneObject().template GetComponentsInChildren<RendererT>(renderers, includeInactive);
    for (const RendererT* renderer : renderers)
      if (renderer->template GetComponent<ParticleT>() == nullptr) bounds.Encapsulate(renderer->Bounds());
    return bounds;
  }
};

struct StringExtentions {
  // The text after the last ".", which names a class without its namespaces. C++ qualified
  // names separate scopes with "::", so that separator counts too ("presswork::WalletSystem"
  // gives "WalletSystem"); a name without either comes back whole.
  static std::string GetLastType(std::string_view fullTypeName);
};

}  // namespace presswork
