#include "src/camera/CameraHeightPath.h"

#include <algorithm>
#include <cstddef>

namespace presswork {

using engine::Vector3;

namespace {

// Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the way between, which is why
// neighbouring segments meet.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
          (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

float SquaredDistance(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace

void CameraHeightPath::SetPoints(std::vector<Vector3> points) {
  points_ = std::move(points);
  samples_.clear();
  const size_t n = points_.size();
  if (n == 0) return;
  samples_.push_back(points_[0]);
  // The end points stand in for the missing neighbours, so the curve starts and ends on them.
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vector3 p0 = points_[i == 0 ? 0 : i - 1], p1 = points_[i], p2 = points_[i + 1];
    const Vector3 p3 = points_[i + 2 < n ? i + 2 : n - 1];
    // Starts at 1 because the segment's start is already stored: three points give 1 + 2 * 10 = 21
    // samples.
    for (int s = 1; s <= kStepsPerSegment; ++s)
      samples_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kStepsPerSegment));
  }
}

Vector3 CameraHeightPath::ClosestPoint(Vector3 position) const {
  if (samples_.empty()) return position;
  Vector3 best = samples_[0];
  float bestDistance = SquaredDistance(position, best);
  for (size_t i = 0; i + 1 < samples_.size(); ++i) {
    const Vector3 a = samples_[i], ab = samples_[i + 1] - a;
    const float length = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    const Vector3 ap = position - a;
    // The share of the piece at which `position` projects: from (0, 0, 0) to (10, 0, 0), the
    // position (4, 3, 0) gives 40 / 100 = 0.4. Coinciding samples have length 0 and use their
    // start, avoiding a division by zero.
    const float t = length > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / length, 0.0f, 1.0f) : 0.0f;
    const Vector3 c = a + ab * t;
    const float d = SquaredDistance(position, c);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

float CameraHeightPath::HeightAbove(float x) const {
  if (samples_.empty()) return 0;
  const bool rising = samples_.back().x >= samples_.front().x;
  const auto before = [rising](float a, float b) { return rising ? a <= b : a >= b; };
  if (before(x, samples_.front().x)) return samples_.front().y;
  for (size_t i = 0; i + 1 < samples_.size(); ++i) {
    const Vector3 a = samples_[i], b = samples_[i + 1];
    if (!before(x, b.x)) continue;
    const float span = b.x - a.x;
    return span == 0 ? b.y : a.y + (b.y - a.y) * (x - a.x) / span;
  }
  return samples_.back().y;
}

}  // namespace presswork
