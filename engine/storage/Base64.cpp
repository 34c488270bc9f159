/*
 * Converts bytes to Base64 text and back through two templates that work on a resizable byte
 * container, so the public functions differ just in the container they pass. Both templates size
 * the output once from the input length and then write through a raw pointer, so the size formula
 * and the number of writes must agree exactly. Decoding looks characters up in a table inverted
 * from the encoding alphabet at compile time.
 */
#include "engine/storage/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr uint8_t kInvalid = 0xff;

// 'A' maps to 0 and '/' to 63; bytes outside the alphabet, '=' included, keep kInvalid.
constexpr std::array<uint8_t, 256> MakeReverse() {
  std::array<uint8_t, 256> table{};
  for (auto& v : table) v = kInvalid;
  for (uint8_t i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = i;
  return table;
}
constexpr std::array<uint8_t, 256> kReverse = MakeReverse();

// Writes through a pointer into a buffer sized up front: per-character push_back costs
// several times more on the 30 KB backup text.
template <class Out>
void EncodeInto(const uint8_t* data, std::size_t size, Out& out) {
  // A started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  out.resize((size + 2) / 3 * 4);
  auto* o = reinterpret_cast<char*>(out.data());
  std::size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    const uint32_t v = uint32_t{data[i]} << 16 | uint32_t{data[i + 1]} << 8 | data[i + 2];
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[v >> 12 & 63];
    *o++ = kAlphabet[v >> 6 & 63];
    *o++ = kAlphabet[v & 63];
  }
  if (const std::size_t rest = size - i; rest > 0) {
    // Absent bytes count as zero bits, which DecodeInto insists on. The single byte 0x4D becomes
    // "TQ==".
    const uint32_t v = uint32_t{data[i]} << 16 | (rest == 2 ? uint32_t{data[i + 1]} << 8 : 0);
    *o++ = kAlphabet[v >> 18];
    *o++ = kAlphabet[v >> 12 & 63];
    *o++ = rest == 2 ? kAlphabet[v >> 6 & 63] : '=';
    *o++ = '=';
  }
}

// On false, out may hold partly decoded bytes; the callers drop it.
template <class Out>
bool DecodeInto(std::string_view text, Out& out) {
  if (text.size() % 4 != 0) return false;
  std::size_t padding = 0;
  // The length is a nonzero multiple of 4 here, so size() - 2 is in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  out.resize(text.size() / 4 * 3 - padding);
  auto* o = reinterpret_cast<uint8_t*>(out.data());
  const auto* in = reinterpret_cast<const uint8_t*>(text.data());
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const std::size_t real = last ? 4 - padding : 4;  // characters that carry bits
    uint32_t v = 0;
    uint8_t invalid = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const uint8_t d = j < real ? kReverse[in[i + j]] : 0;
      invalid |= d;  // kInvalid has the top bit set, no digit does; "=" before the end is invalid
      v = v << 6 | (d & 63);
    }
    if (invalid & 0x80) return false;
    // Canonical form only: the bits that padding drops must be zero.
    if (padding == 1 && last && (v & 0xff) != 0) return false;
    // "TQ==" gives v = 0x4D0000 and passes; "TR==" gives 0x4D1000 and is refused, so two texts
    // never decode to the same bytes.
    if (padding == 2 && last && (v & 0xffff) != 0) return false;
    *o++ = static_cast<uint8_t>(v >> 16);
    if (real > 2) *o++ = static_cast<uint8_t>(v >> 8);
    if (real > 3) *o++ = static_cast<uint8_t>(v);
  }
  return true;
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string out;
  EncodeInto(bytes.data(), bytes.size(), out);
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  EncodeInto(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
  return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
  std::vector<uint8_t> out;
  if (!DecodeInto(text, out)) return std::nullopt;
  return out;
}

std::optional<std::string> Base64DecodeToString(std::string_view text) {
  std::string out;
  if (!DecodeInto(text, out)) return std::nullopt;
  return out;
}

}  // namespace engine
