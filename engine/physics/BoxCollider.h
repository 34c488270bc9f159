#pragma once
// An oriented box that ray casts can hit. The box is given in the object's local space (center
// and size) and follows the object's world position, rotation and lossy scale. It takes part in
// ray casts only while it is enabled and its object is active in the hierarchy; its layer is
// its object's layer, read at each cast.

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

}  // namespace engine
