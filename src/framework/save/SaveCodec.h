#pragma once
// The two encodings of the save data. Both are self-describing and keep every value's exact
// kind and bits; entries are written in key order, so equal data gives equal bytes.
//
// JSON (text, UTF-8):
//   {"format":"presswork-save","version":1,"values":[
//     {"k":"Vantor.Level.CurrentLevelNumber","t":"i32","v":5}, ...]}
//   Entries form a list rather than an object so that a key may hold any bytes and a
//   duplicate is an error instead of a silent overwrite. Per kind ("t"), the value ("v") is:
//     bool      true / false
//     i32, i64  an integer (exact; the decoder refuses fractions and out-of-range numbers)
//     f32, f64  the shortest decimal that reads back as the same double; a float widens to
//               double exactly, so both round-trip bit for bit. Non-finite values (which JSON
//               numbers cannot hold) are written as their bits: "0x7fc00000".
//     text      a string
//     datetime  {"ticks":638..., "kind":"utc" | "local" | "unspecified"}
//     history   a list of texts, bottom of the stack first
//     record    {"type":text, "fields":[{"k":name,"t":kind,"v":value}, ...]}, scalar kinds only
//   Any text (key, value, name) that is not valid UTF-8 is written as {"b64":"<Base64>"}.
//
// Binary (little-endian; varint = unsigned LEB128, at most 5 bytes, for lengths and counts):
//   "PWSB" u8 version=1, varint count, then per entry in key order:
//     varint key length, key bytes, u8 kind (SaveValueKind + 1), payload:
//       bool u8 0/1 | i32 4 bytes | i64 8 bytes | f32 4 bytes of bits | f64 8 bytes of bits
//       text: varint length, bytes | datetime: i64 ticks, u8 kind
//       history: varint count, texts | record: text type, varint count, (text name, u8 kind,
//       scalar payload) per field
//
// Decoding is total: any input gives data or an error message. Limits: inputs above
// MaxEncodedBytes, keys above SaveData::MaxKeyBytes, more than MaxItems entries (or history
// states, or record fields), empty keys, duplicate keys or fields, unknown kinds or versions,
// trailing bytes and JSON nested deeper than the format needs are refused.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "src/framework/save/SaveData.h"

namespace presswork {

enum class SaveFormat { Binary = 0, JSON = 1 };

// The limits are the writer's as well as the reader's: the save system refuses to store what
// the decoders would refuse to read, so no save it writes can fail to load.
struct SaveCodecLimits {
  static constexpr std::size_t MaxEncodedBytes = 64 * 1024 * 1024;
  static constexpr std::size_t MaxItems = 1 << 20;
  static constexpr std::size_t MaxKeyBytes = SaveData::MaxKeyBytes;
  // Any one text: a value, a state name, a record's type, field name or text field.
  static constexpr std::size_t MaxTextBytes = 1024 * 1024;
};

// Why key and value break the limits above, or empty when they keep them.
std::string SaveEntryLimitProblem(std::string_view key, const SaveValue& value);

struct DecodeResult {
  std::optional<SaveData> data;
  std::string error;  // empty on success

  explicit operator bool() const { return data.has_value(); }
};

std::vector<uint8_t> EncodeSaveData(const SaveData& data, SaveFormat format);
DecodeResult DecodeSaveData(std::span<const uint8_t> bytes, SaveFormat format);

std::vector<uint8_t> EncodeSaveDataJson(const SaveData& data);
DecodeResult DecodeSaveDataJson(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeSaveDataBinary(const SaveData& data);
DecodeResult DecodeSaveDataBinary(std::span<const uint8_t> bytes);


}  // namespace presswork
