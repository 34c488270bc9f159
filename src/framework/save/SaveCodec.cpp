/*
 * Checks one key and value against SaveCodecLimits, and hands whole save data to the JSON or
 * binary codec by the format asked for. The check reports the first limit broken and looks at a
 * single entry, so it covers neither the number of entries nor the encoded size. Decoding needs
 * the format used for encoding, since the bytes are not inspected here to pick one.
 */
#include "src/framework/save/SaveCodec.h"

namespace presswork {
namespace {

// The limit itself is allowed: 1048576 bytes pass, 1048577 do not.
bool TextTooLong(const std::string& s) { return s.size() > SaveCodecLimits::MaxTextBytes; }

bool ScalarTooLong(const SaveScalar& v) {
  const std::string* s = std::get_if<std::string>(&v);
  return s && TextTooLong(*s);
}

}  // namespace

std::string SaveEntryLimitProblem(std::string_view key, const SaveValue& value) {
  if (key.empty()) return "empty key";
  if (key.size() > SaveCodecLimits::MaxKeyBytes)
    return "key of " + std::to_string(key.size()) + " bytes, above " + std::to_string(SaveCodecLimits::MaxKeyBytes);
  // Made only for a refusal: every write of the game passes here, and most write a number.
  const auto tooLong = [] { return "text above " + std::to_string(SaveCodecLimits::MaxTextBytes) + " bytes"; };
  if (const auto* text = std::get_if<std::string>(&value); text && TextTooLong(*text)) return tooLong();
  if (const auto* history = std::get_if<GameStateHistory>(&value)) {
    if (history->states.size() > SaveCodecLimits::MaxItems) return "too many states";
    for (const std::string& state : history->states)
      if (TextTooLong(state)) return tooLong();
  }
  if (const auto* record = std::get_if<SaveRecord>(&value)) {
    if (TextTooLong(record->type)) return tooLong();
    if (record->fields.size() > SaveCodecLimits::MaxItems) return "too many fields";
    for (const auto& [name, field] : record->fields)
      if (name.size() > SaveCodecLimits::MaxKeyBytes || ScalarTooLong(field)) return "record field " + tooLong();
  }
  return {};
}

std::vector<uint8_t> EncodeSaveData(const SaveData& data, SaveFormat format) {
  return format == SaveFormat::Binary ? EncodeSaveDataBinary(data) : EncodeSaveDataJson(data);
}

DecodeResult DecodeSaveData(std::span<const uint8_t> bytes, SaveFormat format) {
  switch (format) {
    case SaveFormat::Binary: return DecodeSaveDataBinary(bytes);
    case SaveFormat::JSON: return DecodeSaveDataJson(bytes);
  }
  // Reached only by a number cast to the enum from outside its values: 7 gives "unknown save
  // format 7".
  return {std::nullopt, "unknown save format " + std::to_string(static_cast<int>(format))};
}


}  // namespace presswork
