/*
 * Typed values are packed with Of, combined component by component whatever they stand for, and
 * unpacked with As or the named accessors. A value does not record which type it holds, so a
 * TweenValueType has to travel beside it, as valueType does in TweenerState. TweenValueTypeOf
 * yields that tag from a C++ type at compile time.
 */
#pragma once
// Four floats that carry any tweened value (float, Vector2, Vector3, Quaternion, Color), so one
// tween type serves every value kind and the update loop needs no templates.

#include <cstdint>
#include <type_traits>

#include "engine/math/Vector.h"

namespace engine {

enum class TweenValueType : uint8_t { Float, Vector2, Vector3, Quaternion, Color };

struct TweenValue {
  float x = 0, y = 0, z = 0, w = 0;

  // Unused components are set to 0, so sums and differences of one type keep them 0 and equality
  // depends only on the used ones.
  static constexpr TweenValue Of(float v) { return {v, 0, 0, 0}; }
  static constexpr TweenValue Of(Vector2 v) { return {v.x, v.y, 0, 0}; }
  static constexpr TweenValue Of(Vector3 v) { return {v.x, v.y, v.z, 0}; }
  static constexpr TweenValue Of(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
  static constexpr TweenValue Of(Color c) { return {c.r, c.g, c.b, c.a}; }

  constexpr Vector2 AsVector2() const { return {x, y}; }
  constexpr Vector3 AsVector3() const { return {x, y, z}; }
  constexpr Quaternion AsQuaternion() const { return {x, y, z, w}; }
  constexpr Color AsColor() const { return {x, y, z, w}; }

  // Nothing checks T against the type that was packed: reading a packed Vector2 as a Color gives
  // {x, y, 0, 0}.
  template <class T>
  constexpr T As() const {
    if constexpr (std::is_same_v<T, float>) return x;
    else if constexpr (std::is_same_v<T, Vector2>) return AsVector2();
    else if constexpr (std::is_same_v<T, Vector3>) return AsVector3();
    else if constexpr (std::is_same_v<T, Quaternion>) return AsQuaternion();
    else return AsColor();
  }

  // For quaternions this is plain component arithmetic, not composition of rotations, and the
  // result need not have unit length.
  constexpr TweenValue operator+(const TweenValue& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr TweenValue operator-(const TweenValue& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr TweenValue operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  constexpr bool operator==(const TweenValue&) const = default;
};

template <class T>
constexpr TweenValueType TweenValueTypeOf() {
  if constexpr (std::is_same_v<T, float>) return TweenValueType::Float;
  else if constexpr (std::is_same_v<T, Vector2>) return TweenValueType::Vector2;
  else if constexpr (std::is_same_v<T, Vector3>) return TweenValueType::Vector3;
  else if constexpr (std::is_same_v<T, Quaternion>) return TweenValueType::Quaternion;
  else {
    // The condition depends on T, so it fails only when this branch is instantiated.
    static_assert(std::is_same_v<T, Color>, "tweened values are float, Vector2, Vector3, Quaternion or Color");
    return TweenValueType::Color;
  }
}

}  // namespace engine
