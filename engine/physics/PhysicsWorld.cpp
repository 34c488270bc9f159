#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

namespace engine {

PhysicsWorld::~PhysicsWorld() {
  // The engine unloads every scene first, so this list is empty; if not, the colliders left
  // must not reach back into a freed world.
  for (BoxCollider* c : colliders_) c->world_ = nullptr;
}

void PhysicsWorld::Add(BoxCollider& collider) {
  collider.world_ = this;
  colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(BoxCollider& collider) {
  // Erase keeps the registration order, which decides ties between equally near hits.
  if (auto it = std::find(colliders_.begin(), colliders_.end(), &collider); it != colliders_.end())
    colliders_.erase(it);
  collider.world_ = nullptr;
}

bool PhysicsWorld::Accepts(const BoxCollider& collider, uint32_t layerMask) {
  // A collider whose object is queued for destruction is already gone as far as queries go.
  return (Physics::LayerBit(collider.Layer()) & layerMask) != 0 && !collider.IsDestroying();
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) const {
  bool found = false;
  float limit = maxDistance;
  for (BoxCollider* c : colliders_) {
    if (!Accepts(*c, layerMask)) continue;
    RaycastHit h;
    // Each hit shortens the search; strictly nearer hits replace it, so ties keep the first.
    if (c->Raycast(ray, h, limit) && (!found || h.distance < hit.distance)) {
      hit = h;
      found = true;
      limit = h.distance;
    }
  }
  return found;
}

size_t PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance,
                                uint32_t layerMask) const {
  hits.clear();
  for (BoxCollider* c : colliders_) {
    if (!Accepts(*c, layerMask)) continue;
    RaycastHit h;
    if (!c->Raycast(ray, h, maxDistance)) continue;
    // Insertion after every hit at most as near: sorted, stable, and no scratch memory.
    const auto at = std::upper_bound(hits.begin(), hits.end(), h.distance,
                                     [](float d, const RaycastHit& e) { return d < e.distance; });
    hits.insert(at, h);
  }
  return hits.size();
}

}  // namespace engine
