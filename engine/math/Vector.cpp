#include "engine/math/Vector.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  const float h = degrees * kDegToRad * 0.5f;
  const float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(Vector3 d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(d.y, Vector3::Up()) * AngleAxis(d.x, Vector3::Right()) *
         AngleAxis(d.z, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Inverse of Euler() above (Y * X * Z).
  const float sinX = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
  Vector3 e;
  if (std::abs(sinX) > 0.9999f) {
    // Gimbal lock: fold the Z turn into Y.
    e.x = std::asin(sinX);
    e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    e.z = 0;
  } else {
    e.x = std::asin(sinX);
    e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  auto wrap = [](float rad) {
    float deg = rad * kRadToDeg;
    if (deg < 0) deg += 360.0f;
    return deg >= 360.0f ? deg - 360.0f : deg;
  };
  return {wrap(e.x), wrap(e.y), wrap(e.z)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrLength() == 0) return Identity();
  Vector3 r = Cross(up, f).Normalized();
  if (r.SqrLength() == 0) r = Vector3::Right();
  const Vector3 u = Cross(f, r);
  // Rotation matrix columns r, u, f to quaternion.
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (cosTheta < 0) {  // take the short way round
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  float wa, wb;
  if (cosTheta > 0.9995f) {
    wa = 1 - t;
    wb = t;
  } else {
    const float theta = std::acos(cosTheta);
    const float s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / len, q.y / len, q.z / len, q.w / len};
}

float Angle(Quaternion a, Quaternion b) {
  // In double: the float dot product of a rotation with itself can land a hair under 1, whose
  // arc cosine is a visible fraction of a degree.
  const double d = std::abs(static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y +
                            static_cast<double>(a.z) * b.z + static_cast<double>(a.w) * b.w);
  if (d >= 1.0 - 1e-7) return 0.0f;
  return static_cast<float>(2.0 * std::acos(d)) * kRadToDeg;
}

}  // namespace engine
