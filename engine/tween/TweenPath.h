#pragma once
// A path through 3D waypoints, straight or as a Catmull-Rom spline, evaluated by distance along
// it so a tween moves at constant speed whatever the spacing of the points. The path passes
// through every waypoint and ends exactly on the last (a closed path returns to its start).
// Rebuilding reuses the storage, so a pooled tween that follows paths stops allocating once it has
// seen its longest one.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class PathType : uint8_t { Linear, CatmullRom };

struct PathOptions {
  PathType type = PathType::CatmullRom;
  bool closed = false;     // return to the start after the last waypoint
  int resolution = 10;     // samples per segment for the distance table (curved paths only)
  float lookAhead = -1;    // orient the target towards the point this fraction ahead; negative: off
  Vector3 up = Vector3::Up();
};

class TweenPath {
 public:
  // The path starts at `start` and runs through the waypoints in order.
  void Build(Vector3 start, std::span<const Vector3> waypoints, PathType type = PathType::CatmullRom,
             bool closed = false, int resolution = 10);

  // The point at a fraction of the path's length (clamped to 0..1).
  Vector3 Evaluate(float percent) const;
  float Length() const { return length_; }
  bool IsClosed() const { return closed_; }

  // The start, every waypoint and, on a closed path, the start again.
  size_t PointCount() const { return points_.size(); }
  Vector3 Point(size_t index) const { return points_[index]; }
  Vector3 EndPoint() const { return points_.empty() ? Vector3{} : points_.back(); }
  // The fraction of the length at which the path reaches a point.
  float PointPercent(size_t index) const;

 private:
  Vector3 Control(std::ptrdiff_t index) const;
  Vector3 SegmentPoint(size_t segment, float u) const;

  std::vector<Vector3> points_;
  std::vector<float> distances_;  // distance along the path at each sample; resolution_ per segment
  float length_ = 0;
  // The sample span found last: a tween asks for nearby distances frame after frame, so that span
  // is tried before searching. Only where the search starts; the span chosen is the same.
  mutable size_t lastSpan_ = 0;
  int resolution_ = 1;
  PathType type_ = PathType::CatmullRom;
  bool closed_ = false;
};

}  // namespace engine
