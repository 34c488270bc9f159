/*
 * Stores values by key in an ordered map, compares them by content, and keeps one process-wide
 * count that tells SaveValueHandle when its cached pointer may be stale. Steps that can free a map
 * node or hand it to another SaveData raise the count; adding a key or assigning over a value does
 * not, since std::map leaves its nodes in place. A new method that erases, swaps or replaces the
 * map must call CountRemoval too.
 */
#include "src/framework/save/SaveData.h"

#include <atomic>
#include <cassert>
#include <cstring>

namespace presswork {
namespace {

template <class F>
bool SameBits(F a, F b) {
  // memcmp tells 0.0 from -0.0 and finds a NaN equal to its own copy; == would do the opposite in
  // both cases.
  return std::memcmp(&a, &b, sizeof(F)) == 0;
}

// Same alternative and same content, floating-point alternatives compared by bits.
template <class Variant>
bool SameAlternative(const Variant& a, const Variant& b) {
  if (a.index() != b.index()) return false;
  return std::visit(
      [&b](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        const T& y = *std::get_if<T>(&b);
        if constexpr (std::is_floating_point_v<T>) {
          return SameBits(x, y);
        } else {
          // For a record this is SaveRecord's own ==, which compares its float fields by bits
          // again.
          return x == y;
        }
      },
      a);
}

std::atomic<uint64_t> removals{0};

void CountRemoval() { removals.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

uint64_t SaveData::Removals() { return removals.load(std::memory_order_relaxed); }

SaveData::SaveData(SaveData&& other) noexcept : values_(std::move(other.values_)) { CountRemoval(); }

SaveData& SaveData::operator=(const SaveData& other) {
  CountRemoval();
  values_ = other.values_;
  return *this;
}

SaveData& SaveData::operator=(SaveData&& other) noexcept {
  CountRemoval();
  values_ = std::move(other.values_);
  return *this;
}

// A later SaveData may be built at this same address, where a handle that checked the address
// alone would return a pointer into the freed map.
SaveData::~SaveData() { CountRemoval(); }

void SaveData::Clear() {
  CountRemoval();
  values_.clear();
}

std::string_view SaveValueKindName(SaveValueKind kind) {
  switch (kind) {
    case SaveValueKind::Bool: return "bool";
    case SaveValueKind::Int32: return "i32";
    case SaveValueKind::Int64: return "i64";
    case SaveValueKind::Float: return "f32";
    case SaveValueKind::Double: return "f64";
    case SaveValueKind::Text: return "text";
    case SaveValueKind::DateTime: return "datetime";
    case SaveValueKind::History: return "history";
    case SaveValueKind::Record: return "record";
  }
  return "unknown";
}

bool SameScalar(const SaveScalar& a, const SaveScalar& b) { return SameAlternative(a, b); }
bool SameValue(const SaveValue& a, const SaveValue& b) { return SameAlternative(a, b); }

void SaveRecord::SetScalar(std::string_view name, SaveScalar value) {
  auto it = fields.find(name);
  if (it == fields.end()) {
    fields.emplace(std::string(name), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool SaveRecord::operator==(const SaveRecord& other) const {
  if (type != other.type || fields.size() != other.fields.size()) return false;
  for (auto a = fields.begin(), b = other.fields.begin(); a != fields.end(); ++a, ++b) {
    if (a->first != b->first || !SameScalar(a->second, b->second)) return false;
  }
  return true;
}

const SaveValue* SaveData::FindValue(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void SaveData::SetValue(std::string_view key, SaveValue value) {
  assert(!key.empty() && key.size() <= MaxKeyBytes);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Assigns inside the existing node, so its address holds and no removal is counted.
    it->second = std::move(value);
  }
}

bool SaveData::TryAdd(std::string&& key, SaveValue&& value) {
  assert(!key.empty() && key.size() <= MaxKeyBytes);
  // A key above the last one goes in at the end without a search: after "a" and "c", "d" takes
  // this path and "b" does not.
  if (values_.empty() || values_.rbegin()->first < key) {
    values_.emplace_hint(values_.end(), std::move(key), std::move(value));
    return true;
  }
  // try_emplace moves from key and value only when it inserts, so a duplicate leaves both usable
  // by the caller.
  return values_.try_emplace(std::move(key), std::move(value)).second;
}

bool SaveData::Erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  CountRemoval();
  values_.erase(it);
  return true;
}

bool SaveData::operator==(const SaveData& other) const {
  if (values_.size() != other.values_.size()) return false;
  // Both maps have the same order and size, so equal contents meet pair by pair and b cannot pass
  // its end.
  for (auto a = values_.begin(), b = other.values_.begin(); a != values_.end(); ++a, ++b) {
    if (a->first != b->first || !SameValue(a->second, b->second)) return false;
  }
  return true;
}

}  // namespace presswork
