#pragma once
// Standard Base64 (RFC 4648 alphabet "A-Z a-z 0-9 + /", "=" padding, no line breaks): the
// for bytes kept in text stores (stored preferences, JSON files).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Strict: only the canonical encoding is accepted (length a multiple of 4, alphabet
// characters only, at most two "=" and only at the end, unused bits of the last character
// zero; no whitespace). Anything else answers nullopt.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
// The same, into a byte string (for texts).
std::optional<std::string> Base64DecodeToString(std::string_view text);

}  // namespace engine
