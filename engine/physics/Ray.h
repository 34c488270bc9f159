#pragma once
// A ray and what a ray cast reports about the collider it hit.

#include "engine/math/Vector.h"

namespace engine {

class BoxCollider;

struct Ray {
  Vector3 origin;
  Vector3 direction;  // unit length, or zero when made from a zero vector (such a ray hits nothing)

  constexpr Ray() = default;
  Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Valid for the frame it was cast in: the collider may be destroyed later (keep a Ref to it).
struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vector3 point;     // in world space
  Vector3 normal;    // unit surface normal in world space, facing the ray's origin
  float distance = 0;  // from the ray's origin along its direction, in world units
};

}  // namespace engine
