#pragma once

namespace presswork {

// A game-wide service found through the registry.
class ISystem {
 public:
  virtual void Initialize() = 0;
  virtual void DeInitialize() = 0;

 protected:
  ~ISystem() = default;
};

}  // namespace presswork
