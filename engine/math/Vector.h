/*
 * Supplies plain float value types with component-wise arithmetic, plus the quaternion products
 * that chain rotations and turn vectors. A default-constructed vector is zero, a quaternion is the
 * identity and a colour is opaque white. Nothing in these operators clamps or renormalises, so
 * results can leave the usual ranges, and the quaternion code depends on callers supplying unit
 * length.
 */
#pragma once
// Small value types for positions, rotations and colours. Kept free of glm so that the widely
// included engine headers stay cheap to compile; maths-heavy sources may still use glm.

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact comparison with no tolerance: values that differ only by rounding are unequal, and a NaN
  // component makes a vector unequal to itself.
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  // A length of 1e-12 or less yields exact zero instead of a huge or NaN result. LookRotation and
  // BoxCollider::Raycast test for that zero to detect a missing direction.
  Vector3 Normalized() const {
    const float l = Length();
    return l > 1e-12f ? *this / l : Zero();
  }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters, since swapping the arguments negates the result. Cross(Up(), Forward()) is
// Right(), which LookRotation uses to build its axes.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Component-wise product, as scales combine.
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
// t may lie outside 0..1 and then extrapolates: from 0 to 10, t = 1.5 gives 15.
constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

// Unit quaternion for rotations. Euler angles are in degrees and applied Z, then X, then Y,
// the usual order for a Y-up, left-handed scene.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion Euler(Vector3 degrees);
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);

  Vector3 EulerAngles() const;
  // The conjugate, which equals the inverse only at unit length; otherwise the result is off by
  // the squared length.
  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }
  // Compares components, not rotations: q and -q turn vectors identically yet are unequal here.
  // Angle() treats them as the same.
  constexpr bool operator==(const Quaternion&) const = default;

  // The right operand is applied first, so a * b turns by b and then a; Euler() depends on this
  // order. Long chains of products drift from unit length through rounding.
  constexpr Quaternion operator*(Quaternion q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Gives q * v * inverse(q) for a unit q using two cross products. For 90 degrees about Y, u is
  // (0, 0.707, 0) and w 0.707; Forward gives t = (1.414, 0, 0), and the sum (0, 0, 1) + (1, 0, 0)
  // + (0, 0, -1) is Right.
  constexpr Vector3 operator*(Vector3 v) const {
    const Vector3 u{x, y, z};
    const Vector3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
};

float Angle(Quaternion a, Quaternion b);  // degrees between two rotations

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  // Alpha is added like the other channels, and sums may exceed 1.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Channels may go negative, which LerpUnclamped needs when b is darker than a.
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr bool operator==(const Color&) const = default;
};

// Colour channels are not weighted by alpha: halfway from Clear to White is 0.5 in all four.
constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

}  // namespace engine
