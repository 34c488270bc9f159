#pragma once
// The pooled objects of the level in play. The level's own parts live above this layer; whoever
// keeps their pools provides this through Vantor::Provide, so an unloading level hands every
// pooled object back (each hears its despawn) before its scene goes.

namespace presswork {

class ILevelPools {
 public:
  virtual void DespawnAll() = 0;

 protected:
  ~ILevelPools() = default;
};

}  // namespace presswork
