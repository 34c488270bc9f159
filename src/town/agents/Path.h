#pragma once
// A route through authored transforms. Points are read from the transforms when asked, so a
// path follows whatever moved; the filling forms reuse the caller's storage so that taking a
// route's points allocates nothing once the storage has grown.

#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class Transform;
}

namespace presswork {

class Path {
 public:
  Path() = default;
  explicit Path(std::vector<engine::Transform*> transforms) : _transforms(std::move(transforms)) {}

  // The transforms' current world positions, in order (or reversed).
  std::vector<engine::Vector3> PathPoints() const;
  std::vector<engine::Vector3> GetReversePathPoints() const;
  void PathPoints(std::vector<engine::Vector3>& out) const;
  void GetReversePathPoints(std::vector<engine::Vector3>& out) const;

  // The list becomes `first` followed by the other path's transforms.
  void SetPath(engine::Transform* first, const Path& other);
  void SetPath(std::vector<engine::Transform*> transforms) { _transforms = std::move(transforms); }

  const std::vector<engine::Transform*>& Transforms() const { return _transforms; }
  bool Empty() const { return _transforms.empty(); }
  // The last transform (the working spot of a building's route), or null.
  engine::Transform* Last() const { return _transforms.empty() ? nullptr : _transforms.back(); }

 private:
  std::vector<engine::Transform*> _transforms;
};

}  // namespace presswork
