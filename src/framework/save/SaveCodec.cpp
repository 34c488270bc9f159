/*
 * Picks the encoder or decoder for a requested save format.
 */
#include "src/framework/save/SaveCodec.h"

namespace presswork {

std::vector<uint8_t> EncodeSaveData(const SaveData& data, SaveFormat format) {
  return format == SaveFormat::Binary ? EncodeSaveDataBinary(data) : EncodeSaveDataJson(data);
}

DecodeResult DecodeSaveData(std::span<const uint8_t> bytes, SaveFormat format) {
  switch (format) {
    case SaveFormat::Binary: return DecodeSaveDataBinary(bytes);
    case SaveFormat::JSON: return DecodeSaveDataJson(bytes);
  }
  // Reached when the enum holds a number outside its named values, such as 2 from a cast.
  return {std::nullopt, "unknown save format " + std::to_string(static_cast<int>(format))};
}


}  // namespace presswork
