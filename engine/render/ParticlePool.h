#pragma once
// Short-lived particles from a fixed-size pool: bursts spawn small pieces that fly up and out,
// fall, shrink and vanish. A full pool drops new particles instead of growing, so a busy
// scene allocates nothing. GL-free; the renderer draws the live particles as tiny glowing cubes.

#include <array>
#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

class ParticlePool {
 public:
  static constexpr int kCapacity = 384;
  struct Particle {
    Vector3 position, velocity;
    float age = 0, life = 0, size = 0;
    Color color;
  };

  // Up to count new particles at the point; false if the pool had to drop some.
  bool Spawn(Vector3 at, int count, Color color);
  // Ages and moves every particle; the expired ones leave the pool.
  void Update(float dt);
  int Alive() const { return alive_; }
  const Particle& At(int i) const { return particles_[static_cast<size_t>(i)]; }
  // The size of a particle now: full at birth, nothing at the end of its life.
  static float CurrentSize(const Particle& p) { return p.life > 0 ? p.size * (1 - p.age / p.life) : 0; }

 private:
  float Random();  // 0..1, a fixed sequence

  std::array<Particle, kCapacity> particles_{};
  int alive_ = 0;
  uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace engine
