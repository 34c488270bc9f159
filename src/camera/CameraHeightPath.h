#pragma once
// The smooth line the camera target rides: a Catmull-Rom curve through authored points, sampled
// ten steps per segment. The target asks for the point of the curve closest to where it is and
// takes that point's height, so the camera rises and falls along the floor.

#include <vector>

#include "engine/math/Vector.h"

namespace presswork {

class CameraHeightPath {
 public:
  static constexpr int kStepsPerSegment = 10;

  CameraHeightPath() = default;
  explicit CameraHeightPath(std::vector<engine::Vector3> points) { SetPoints(std::move(points)); }

  // The curve passes through every point in order; the ends are not extended.
  void SetPoints(std::vector<engine::Vector3> points);
  const std::vector<engine::Vector3>& Points() const { return points_; }
  bool IsEmpty() const { return samples_.empty(); }

  // The point of the curve nearest to `position`, searched over the whole curve (between
  // samples the curve counts as straight). An empty path answers the position itself.
  engine::Vector3 ClosestPoint(engine::Vector3 position) const;
  // The height of the curve where it passes over x, for a curve that runs along x: the place a
  // target ends up once dragged there. Past the ends, the end's height; an empty path answers 0.
  float HeightAbove(float x) const;

 private:
  std::vector<engine::Vector3> points_;
  std::vector<engine::Vector3> samples_;
};

}  // namespace presswork
