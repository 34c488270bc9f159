#pragma once
// A service package of the publishing SDK (attribution, revenue). Packages declare themselves at
// start-up and the SDK core initialises them one after another, each awaited to its end, before
// the game's first scene loads. The priority identifies a package; it does not reorder them.

#include "engine/routine/Task.h"

namespace presswork {

class IZephelPackage {
 public:
  virtual ~IZephelPackage() = default;
  virtual int Priority() const = 0;
  // Finishes when the package's services are ready or have failed (a package copes with its own
  // failures and always finishes).
  virtual engine::Task<> Initialize() = 0;
  virtual void DeInitialize() = 0;
};

}  // namespace presswork
