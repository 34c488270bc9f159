#pragma once
// The meta layer beside the factory (the warehouse or the living town), as the rest of the game
// reaches it.

#include <vector>

namespace engine {
class Transform;
}

namespace presswork {

class IMeta {
 public:
  virtual ~IMeta() = default;

  // Whether the layer must be rebuilt when the active currency changes (each currency has its
  // own look of it).
  virtual bool ActiveCurrencyMetaViewChange() const = 0;
  // Gold per second the layer adds to the per-second income estimate.
  virtual float GetGoldPerSecondIncrease() const = 0;
  // Points the tutorial hand can point at; empty once the layer's objects are gone.
  virtual std::vector<engine::Transform*> TutorialHandTransforms() const = 0;
  // Destroys the layer's scene objects.
  virtual void ReleaseMeta() = 0;
  // Resets the layer's progress when the currency turns.
  virtual void ZeroProgress() = 0;
};

}  // namespace presswork
