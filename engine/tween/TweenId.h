#pragma once
// What a tween is tagged with, for killing, completing or finding tweens as a group: an integer,
// a string (kept as its 64-bit hash, so tagging allocates nothing), an engine object's identity
// or an arbitrary address. Tags of different kinds never match, so the integer 5 and "5" differ.
//
// The game tags a tween with the object it moves so that a new tween on that object can stop the
// old one: transform tweens carry their scene object as target automatically, and
// TweenManager::KillByTarget(transform) stops them.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class Transform;

class TweenId {
 public:
  enum class Kind : uint8_t { None, Int, String, Object, Address };

  constexpr TweenId() = default;
  template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
  constexpr TweenId(I value)  // NOLINT: implicit, ids read as plain values
      : kind_(Kind::Int), value_(static_cast<uint64_t>(static_cast<int64_t>(value))) {}
  constexpr TweenId(std::string_view text) : kind_(Kind::String), value_(Hash(text)) {}  // NOLINT
  constexpr TweenId(const char* text)  // NOLINT
      : kind_(text ? Kind::String : Kind::None), value_(text ? Hash(text) : 0) {}
  TweenId(const std::string& text) : TweenId(std::string_view(text)) {}  // NOLINT
  constexpr TweenId(ObjectId id)  // NOLINT
      : kind_(id.IsNull() ? Kind::None : Kind::Object),
        value_(id.IsNull() ? 0 : (static_cast<uint64_t>(id.generation) << 32) | id.index) {}
  TweenId(const Object& object) : TweenId(object.Id()) {}  // NOLINT
  TweenId(const Transform& transform);                     // NOLINT: the scene object's identity

  // Identity of any other thing, by address (a plain struct whose field a tween drives).
  static TweenId Of(const void* address) {
    TweenId id;
    if (address) {
      id.kind_ = Kind::Address;
      id.value_ = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(address));
    }
    return id;
  }

  constexpr Kind GetKind() const { return kind_; }
  constexpr bool IsNone() const { return kind_ == Kind::None; }
  constexpr bool IsObject() const { return kind_ == Kind::Object; }
  constexpr ObjectId AsObject() const {
    return IsObject() ? ObjectId{static_cast<uint32_t>(value_), static_cast<uint32_t>(value_ >> 32)} : ObjectId{};
  }
  constexpr uint64_t Value() const { return value_; }

  constexpr bool operator==(const TweenId&) const = default;

 private:
  static constexpr uint64_t Hash(std::string_view text) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (char c : text) {
      h ^= static_cast<uint8_t>(c);
      h *= 1099511628211ull;
    }
    return h;
  }

  Kind kind_ = Kind::None;
  uint64_t value_ = 0;
};

}  // namespace engine
