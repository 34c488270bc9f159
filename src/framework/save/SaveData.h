#pragma once
// The save data: every persistent value of the game, under a text key, with its exact type.
// A value stored as a 32-bit integer is read back as one; nothing widens or converts.
//
// Keys are ordered byte-wise, so iteration (and therefore every encoding) is deterministic.
// Keys are non-empty and at most MaxKeyBytes long (the save system refuses empty keys; this
// class only asserts in debug builds).
//
// Equality is identity of content: the same keys with values of the same kind and, for
// floating-point values, the same bits (so -0.0 differs from 0.0 and a NaN equals a NaN with
// the same payload). That is what a round trip through an encoding must preserve.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "src/framework/save/DateTime.h"

namespace presswork {

// The stack of game-state class names, bottom first (the most recent state is last).
struct GameStateHistory {
  std::vector<std::string> states;

  bool operator==(const GameStateHistory&) const = default;
};

// The kinds a record field can hold.
using SaveScalar = std::variant<bool, int32_t, int64_t, float, double, std::string, DateTime>;

template <class T>
concept SaveScalarType =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
    std::is_same_v<T, DateTime>;

// A feature's record: a type name and named scalar fields (a score record holds "Current",
// "Previous" and "Best", say). Fields are kept by name, so their order is not part of the value.
struct SaveRecord {
  std::string type;
  std::map<std::string, SaveScalar, std::less<>> fields;

  template <SaveScalarType T>
  const T* Find(std::string_view name) const {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : std::get_if<T>(&it->second);
  }
  template <SaveScalarType T>
  void Set(std::string_view name, T value) {
    SetScalar(name, SaveScalar(std::in_place_type<T>, std::move(value)));
  }
  // Texts given as literals or views are stored as text, never as bool.
  void Set(std::string_view name, std::string_view text) { Set(name, std::string(text)); }
  void Set(std::string_view name, const char* text) { Set(name, std::string(text)); }
  void SetScalar(std::string_view name, SaveScalar value);

  bool operator==(const SaveRecord& other) const;
};

using SaveValue = std::variant<bool, int32_t, int64_t, float, double, std::string, DateTime,
                               GameStateHistory, SaveRecord>;

// The kinds of SaveValue, in the order of its alternatives (Kind == variant index).
enum class SaveValueKind : uint8_t {
  Bool,
  Int32,
  Int64,
  Float,
  Double,
  Text,
  DateTime,
  History,
  Record,
};
inline constexpr std::size_t kSaveValueKindCount = std::variant_size_v<SaveValue>;

template <class T>
concept SaveValueType =
    SaveScalarType<T> || std::is_same_v<T, GameStateHistory> || std::is_same_v<T, SaveRecord>;

inline SaveValueKind KindOf(const SaveValue& value) {
  return static_cast<SaveValueKind>(value.index());
}
// "bool", "i32", "i64", "f32", "f64", "text", "datetime", "history", "record".
std::string_view SaveValueKindName(SaveValueKind kind);

// Identity as described above (floats by bits).
bool SameValue(const SaveValue& a, const SaveValue& b);
bool SameScalar(const SaveScalar& a, const SaveScalar& b);

class SaveData {
 public:
  using Map = std::map<std::string, SaveValue, std::less<>>;
  static constexpr std::size_t MaxKeyBytes = 64 * 1024;

  SaveData() = default;
  SaveData(const SaveData& other) = default;
  SaveData(SaveData&& other) noexcept;
  SaveData& operator=(const SaveData& other);
  SaveData& operator=(SaveData&& other) noexcept;
  ~SaveData();

  // Counts, across every save data, the times values may have left their place in memory
  // (erased, cleared, replaced wholesale, moved away): a value found before stays where it was
  // found while this count has not changed. Adding and setting values moves none.
  static uint64_t Removals();

  // Null when the key is absent or holds another kind.
  template <SaveValueType T>
  const T* Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  template <SaveValueType T>
  T* Find(std::string_view key) {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
  }
  const SaveValue* FindValue(std::string_view key) const;

  // Replaces any earlier value under the key, whatever its kind.
  template <SaveValueType T>
  void Set(std::string_view key, T value) {
    SetValue(key, SaveValue(std::in_place_type<T>, std::move(value)));
  }
  void Set(std::string_view key, std::string_view text) { Set(key, std::string(text)); }
  void Set(std::string_view key, const char* text) { Set(key, std::string(text)); }
  void SetValue(std::string_view key, SaveValue value);
  // Adds a key that is not present yet; answers false if it is, leaving the data, key and value
  // untouched. Keys that come in ascending order, as decoders read them, go in in constant time.
  bool TryAdd(std::string&& key, SaveValue&& value);

  bool Contains(std::string_view key) const { return values_.find(key) != values_.end(); }
  bool Erase(std::string_view key);
  void Clear();
  std::size_t Size() const { return values_.size(); }
  bool Empty() const { return values_.empty(); }

  Map::const_iterator begin() const { return values_.begin(); }
  Map::const_iterator end() const { return values_.end(); }
  const Map& Values() const { return values_; }

  bool operator==(const SaveData& other) const;

 private:
  Map values_;
};

// A value found once by its key and read again without the key search, for a value read many
// times a frame (a balance): it is searched for again only after values may have moved
// (SaveData::Removals), in another save data, or while it is absent.
class SaveValueHandle {
 public:
  const SaveValue* Find(const SaveData& data, std::string_view key) {
    const uint64_t removals = SaveData::Removals();
    if (value_ && data_ == &data && removals_ == removals) return value_;
    value_ = data.FindValue(key);
    data_ = &data;
    removals_ = removals;
    return value_;
  }
  SaveValue* Find(SaveData& data, std::string_view key) {
    return const_cast<SaveValue*>(Find(static_cast<const SaveData&>(data), key));
  }

 private:
  const SaveData* data_ = nullptr;
  const SaveValue* value_ = nullptr;
  uint64_t removals_ = 0;
};

}  // namespace presswork
