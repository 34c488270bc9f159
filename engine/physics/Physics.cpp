/*
 * Forwards both ray casts unchanged to the world of whichever engine Engine::Get() returns at the
 * call; no world is cached here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine::Physics {

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
  return Engine::Get().Physics().Raycast(ray, hit, maxDistance, layerMask);
}

size_t RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask) {
  return Engine::Get().Physics().RaycastAll(ray, hits, maxDistance, layerMask);
}

}  // namespace engine::Physics
