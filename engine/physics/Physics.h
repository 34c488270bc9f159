#pragma once
// Physics queries against the current engine's world, and the physics types in one include.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ray.h"

namespace engine::Physics {

inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

// See PhysicsWorld::Raycast and PhysicsWorld::RaycastAll.
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                  uint32_t layerMask = kAllLayers);

}  // namespace engine::Physics
