/*
 * Keeps the live particles packed at the front of a fixed array, where Spawn appends and Update
 * ages, moves and removes them.
 */
#include "engine/render/ParticlePool.h"

namespace engine {

float ParticlePool::Random() {
  seed_ = seed_ * 1664525u + 1013904223u;
  return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

bool ParticlePool::Spawn(Vector3 at, int count, Color color) {
  for (int i = 0; i < count; ++i) {
    if (alive_ >= kCapacity) return false;
    Particle& p = particles_[static_cast<size_t>(alive_++)];
    p.position = at;
    p.velocity = {(Random() - 0.5f) * 3, 2 + Random() * 2.5f, (Random() - 0.5f) * 3};
    p.age = 0;
    p.life = 0.45f + Random() * 0.35f;
    p.size = 0.08f + Random() * 0.07f;
    p.color = color;
  }
  return true;
}

void ParticlePool::Update(float dt) {
  if (dt <= 0) return;
  for (int i = 0; i < alive_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.life) {
      // The last live particle fills the gap, and i stays put so that the moved one is aged in
      // this same pass; order among particles is not kept.
      p = particles_[static_cast<size_t>(--alive_)];
      continue;
    }
    p.velocity.y -= 9 * dt;
    p.position = p.position + p.velocity * dt;
    ++i;
  }
}

}  // namespace engine
