#pragma once
// An oriented box that ray casts can hit. The box is given in the object's local space (center
// and size) and follows the object's world position, rotation and lossy scale. It takes part in
// ray casts only while it is enabled and its object is active in the hierarchy; its layer is
// its object's layer, read at each cast.

#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Ray.h"

namespace engine {

class PhysicsWorld;

// Final so that a subclass cannot override OnEnable/OnDisable and skip the registration.
class BoxCollider final : public Component {
 public:
  BoxCollider() = default;
  BoxCollider(Vector3 center, Vector3 size) : center_(center), size_(size) {}
  ~BoxCollider() override;

  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center);
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 size);
  int Layer() const;

  // This box alone against the ray, registered or not; hits farther than maxDistance miss.
  // A ray that starts inside the box hits it at distance 0, at the ray's origin, with the
  // normal facing back along the ray: whatever the ray starts in is the nearest thing it
  // touches, so a click from inside a box still finds that box. A box of zero extent along an
  // axis is a flat rectangle and is hit like one.
  bool Raycast(const Ray& ray, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity()) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // The cast's first test: the box's world bounding sphere (no rotation needed) can only rule
  // out a box the exact test would miss too.
  void WorldBounds(Vector3& center, float& sqrRadius) const;
  static bool MissesBounds(const Ray& ray, Vector3 center, float sqrRadius, float maxDistance);
  // The exact test, for a valid ray and distance the bounds did not rule out.
  bool RaycastBox(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  Vector3 center_;
  Vector3 size_ = Vector3::One();
  PhysicsWorld* world_ = nullptr;  // set while registered
  uint32_t slot_ = 0;              // its flag in the world, raised when its bounds change
  int listedLayer_ = -1;           // the layer list of the world that holds it
  bool watchesPose_ = false;       // its transform raises the flag (else bounds are made each cast)
};

// Most casts pass far from most boxes (a print machine looks straight down at its own band), so
// a box is first tested as its bounding sphere, which needs no rotation. The test only ever
// rejects a box the exact test (RaycastBox) would miss: its bounds are widened a little beyond any
// rounding of the two tests, so a cast finds the same box at the same distance either way.
inline bool BoxCollider::MissesBounds(const Ray& ray, Vector3 center, float sqrRadius, float maxDistance) {
  const Vector3 toCenter = center - ray.origin;
  const float sqrDirection = ray.direction.SqrLength();
  const float along = Dot(toCenter, ray.direction);  // |direction| times the centre's ray parameter
  const float sqrRadiusWide = sqrRadius * 1.0001f + 1e-6f;
  // Squared distance between the centre and the ray's line.
  const float sqrApart = toCenter.SqrLength() - along * along / sqrDirection;
  if (sqrApart > sqrRadiusWide + 1e-5f * toCenter.SqrLength()) return true;
  // The whole sphere behind the origin, or beyond the farthest distance asked for.
  const float length = std::sqrt(sqrDirection);
  const float radius = std::sqrt(sqrRadiusWide) * 1.0001f + 1e-3f;
  const float centreDistance = along / length;
  if (centreDistance < -radius) return true;
  return centreDistance - radius > maxDistance * length * 1.0001f + 1e-3f;
}

}  // namespace engine
