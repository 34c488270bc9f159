#pragma once
// The set of colliders that ray casts test, owned by the engine (Engine::Physics()). Colliders
// add themselves when enabled and leave when disabled, so the list holds exactly the colliders
// that can be hit. Casts test every listed collider: the game has a few hundred at most, which
// a flat list answers faster than a tree would be kept up to date for moving objects.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine {

class BoxCollider;

class PhysicsWorld {
 public:
  PhysicsWorld() = default;
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest hit within maxDistance on a collider whose layer bit (1u << layer) is in
  // layerMask. Among hits at the same distance the earliest registered collider wins.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const;
  // Every such hit, nearest first, into hits (cleared first; its capacity is reused, so casts
  // allocate nothing once it is large enough). Returns the number of hits.
  size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask) const;

  size_t ColliderCount() const { return colliders_.size(); }

 private:
  friend class BoxCollider;
  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  static bool Accepts(const BoxCollider& collider, uint32_t layerMask);

  std::vector<BoxCollider*> colliders_;
};

}  // namespace engine
