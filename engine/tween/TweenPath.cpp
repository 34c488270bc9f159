#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace engine {

void TweenPath::Build(Vector3 start, std::span<const Vector3> waypoints, PathType type, bool closed,
                      int resolution) {
  points_.clear();
  points_.push_back(start);
  points_.insert(points_.end(), waypoints.begin(), waypoints.end());
  closed_ = closed && !waypoints.empty();
  if (closed_) points_.push_back(start);
  type_ = type;
  // A straight segment's length is exact from its ends; only curves need samples.
  resolution_ = type == PathType::Linear ? 1 : std::max(1, resolution);

  distances_.clear();
  distances_.push_back(0);
  lastSpan_ = 0;
  float total = 0;
  Vector3 previous = points_[0];
  for (size_t seg = 0; seg + 1 < points_.size(); ++seg) {
    for (int j = 1; j <= resolution_; ++j) {
      const Vector3 p = SegmentPoint(seg, static_cast<float>(j) / static_cast<float>(resolution_));
      total += Distance(previous, p);
      distances_.push_back(total);
      previous = p;
    }
  }
  length_ = total;
}

Vector3 TweenPath::Control(std::ptrdiff_t index) const {
  const auto n = static_cast<std::ptrdiff_t>(points_.size());
  if (index >= 0 && index < n) return points_[static_cast<size_t>(index)];
  if (closed_) {
    // The last point repeats the first, so the loop has n - 1 distinct points.
    const std::ptrdiff_t m = n - 1;
    // C++ keeps the sign of a negative remainder, hence the second step: with 4 distinct points,
    // index -1 gives -1, then 3.
    return points_[static_cast<size_t>(((index % m) + m) % m)];
  }
  // Open ends: mirror the neighbour so the curve leaves and arrives along the end segment.
  if (index < 0) return points_[0] * 2.0f - points_[std::min<size_t>(1, points_.size() - 1)];
  return points_.back() * 2.0f - points_[points_.size() >= 2 ? points_.size() - 2 : 0];
}

Vector3 TweenPath::SegmentPoint(size_t segment, float u) const {
  const Vector3 p1 = points_[segment];
  const Vector3 p2 = points_[segment + 1];
  if (u <= 0) return p1;
  if (u >= 1) return p2;
  if (type_ == PathType::Linear) return LerpUnclamped(p1, p2, u);
  const auto s = static_cast<std::ptrdiff_t>(segment);
  const Vector3 p0 = Control(s - 1);
  const Vector3 p3 = Control(s + 2);
  const float u2 = u * u;
  const float u3 = u2 * u;
  return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
         0.5f;
}

Vector3 TweenPath::Evaluate(float percent) const {
  if (points_.empty()) return {};
  if (points_.size() == 1 || percent <= 0) return points_.front();
  if (percent >= 1 || length_ <= 0) return points_.back();
  const float d = percent * length_;
  // The sample span holding distance d, then the curve parameter inside it.
  // The last span before d's first greater distance (the first span, or the last, past the ends).
  const size_t samples = distances_.size() - 1;
  size_t k = lastSpan_;
  if (!(k < samples && distances_[k] <= d && (k + 1 == samples || d < distances_[k + 1]))) {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), d);
    k = std::min(static_cast<size_t>(std::max<std::ptrdiff_t>(it - distances_.begin() - 1, 0)), samples - 1);
    lastSpan_ = k;
  }
  const float span = distances_[k + 1] - distances_[k];
  const float f = span > 0 ? (d - distances_[k]) / span : 0.0f;
  const size_t res = static_cast<size_t>(resolution_);
  return SegmentPoint(k / res, (static_cast<float>(k % res) + f) / static_cast<float>(resolution_));
}

float TweenPath::PointPercent(size_t index) const {
  if (length_ <= 0 || index >= points_.size()) return index + 1 >= points_.size() ? 1.0f : 0.0f;
  return distances_[index * static_cast<size_t>(resolution_)] / length_;
}

}  // namespace engine
