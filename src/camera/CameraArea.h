#pragma once
// The ground the camera target may cover: corner markers under one parent, and the axis-aligned
// box that encloses them (and the parent's own position).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace presswork {

struct CameraAreaBounds {
  engine::Vector3 min, max;

  CameraAreaBounds() = default;
  CameraAreaBounds(engine::Vector3 center, engine::Vector3 size)
      : min(center - size * 0.5f), max(center + size * 0.5f) {}
  void Encapsulate(const CameraAreaBounds& other);
};

// One corner of the area; it has no size and draws nothing.
class CameraAreaCorner final : public engine::Component {
 public:
  CameraAreaBounds Bounds() const { return {GetTransform().Position(), engine::Vector3::Zero()}; }
};

}  // namespace presswork
