#pragma once
// The text form of stored preferences, shared by every backend that keeps text (a file, a
// browser's localStorage). JSON with one section per type, so a value reads back with the type
// it was stored with:
//   {"format": "presswork-prefs", "version": 1,
//    "ints": {"k": 3}, "floats": {"k": 0.5, "n": "NaN"}, "strings": {"k": "text", "b": {"base64": "..."}}}
// Floats are written as the shortest decimal that reads back as the same double, which holds
// every 32-bit float exactly; non-finite floats, which JSON lacks, are the strings "NaN",
// "Infinity" and "-Infinity". Strings that are not valid UTF-8, which JSON cannot carry, are
// stored as Base64, so any bytes round-trip.

#include <string>
#include <string_view>

#include "engine/storage/PrefsBackend.h"

namespace engine::PrefsCodec {

// Keys that are not valid UTF-8 cannot be JSON member names: they are left out and logged.
std::string Encode(const PrefsValues& values);
// False with a one-line reason when the text is not a preferences document. Entries of the
// wrong shape inside a valid document are skipped and counted in skipped.
bool Decode(std::string_view text, PrefsValues& values, std::string& error, int* skipped = nullptr);

}  // namespace engine::PrefsCodec
