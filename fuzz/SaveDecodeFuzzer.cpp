// Feeds arbitrary bytes to both save decoders and to the Base64 decoder. Every decode must
// answer data or an error text, never crash or hang; whatever decodes must survive a round
// trip through both encodings unchanged, and encode to the same bytes each time.
//
//   save_decode_fuzzer -dict=fuzz/save.dict -max_total_time=600 <work dir> fuzz/corpus

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "engine/storage/Base64.h"
#include "src/framework/save/SaveCodec.h"

namespace {

using presswork::DecodeResult;
using presswork::SaveFormat;

[[noreturn]] void Fault(const char* what, SaveFormat from, SaveFormat to, const std::string& error) {
  std::fprintf(stderr, "%s (decoded as %d, re-encoded as %d): %s\n", what, static_cast<int>(from),
               static_cast<int>(to), error.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  for (SaveFormat from : {SaveFormat::Binary, SaveFormat::JSON}) {
    const DecodeResult decoded = presswork::DecodeSaveData(bytes, from);
    if (!decoded) {
      if (decoded.error.empty()) Fault("failure without a message", from, from, "");
      continue;
    }
    for (SaveFormat to : {SaveFormat::Binary, SaveFormat::JSON}) {
      const auto encoded = presswork::EncodeSaveData(*decoded.data, to);
      const DecodeResult back = presswork::DecodeSaveData(encoded, to);
      if (!back) Fault("re-encoded data does not decode", from, to, back.error);
      if (!(*back.data == *decoded.data)) Fault("round trip changed the data", from, to, "");
      if (presswork::EncodeSaveData(*back.data, to) != encoded) Fault("encoding not stable", from, to, "");
    }
  }
  // Strict Base64 accepts only canonical text, so whatever decodes encodes back to itself.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto decoded = engine::Base64Decode(text)) {
    if (engine::Base64Encode(*decoded) != text) Fault("Base64 not canonical", {}, {}, "");
  }
  return 0;
}
