#include "engine/storage/PrefsCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::PrefsCodec {
namespace {
using Json = nlohmann::json;

constexpr std::string_view kFormat = "presswork-prefs";
constexpr int kVersion = 1;
constexpr char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Well-formed UTF-8 as Unicode defines it (no overlong forms, surrogates or code points past
// U+10FFFF): exactly what the JSON library accepts, so nothing it would refuse gets through.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c == 0xE0) length = 3, low = 0xA0;
    else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) length = 3;
    else if (c == 0xED) length = 3, high = 0x9F;
    else if (c == 0xF0) length = 4, low = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) length = 4;
    else if (c == 0xF4) length = 4, high = 0x8F;
    else return false;
    if (s.size() - i < length) return false;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (second < low || second > high) return false;
    for (size_t k = 2; k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if (b < 0x80 || b > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

std::string EncodeBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                       static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += kBase64Alphabet[(v >> shift) & 63];
  }
  if (const size_t rest = bytes.size() - i; rest > 0) {
    uint32_t v = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += kBase64Alphabet[(v >> 18) & 63];
    out += kBase64Alphabet[(v >> 12) & 63];
    out += rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

bool DecodeBase64(std::string_view text, std::string& out) {
  out.clear();
  if (text.size() % 4 != 0) return false;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    if (pad == 1 && text[i + 2] == '=') return false;  // "x=y=" is not padding
    uint32_t v = 0;
    for (int k = 0; k < 4 - pad; ++k) {
      const int d = value(text[i + static_cast<size_t>(k)]);
      if (d < 0) return false;
      v |= static_cast<uint32_t>(d) << (18 - 6 * k);
    }
    out += static_cast<char>((v >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return true;
}

Json EncodeFloat(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);  // exact: every float is a double
}

bool DecodeFloat(const Json& v, float& out) {
  if (v.is_number()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && std::abs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "NaN") out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "Infinity") out = std::numeric_limits<float>::infinity();
  else if (s == "-Infinity") out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

bool DecodeInt(const Json& v, int& out) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (!v.is_number_integer()) return false;
  const auto i = v.get<int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(i);
  return true;
}

bool DecodeString(const Json& v, std::string& out) {
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  if (!v.is_object()) return false;
  const auto b = v.find("base64");
  return b != v.end() && b->is_string() && DecodeBase64(b->get_ref<const std::string&>(), out);
}
}  // namespace

std::string Encode(const PrefsValues& values) {
  Json ints = Json::object(), floats = Json::object(), strings = Json::object();
  for (const auto& [key, value] : values) {
    if (!IsValidUtf8(key)) {
      Log::Warning("Prefs: a key that is not valid UTF-8 text cannot be stored; left out.");
      continue;
    }
    if (const int* i = std::get_if<int>(&value)) {
      ints[key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      floats[key] = EncodeFloat(*f);
    } else {
      const auto& s = std::get<std::string>(value);
      if (IsValidUtf8(s)) strings[key] = s;
      else strings[key] = Json{{"base64", EncodeBase64(s)}};
    }
  }
  Json doc = Json::object();
  doc["format"] = kFormat;
  doc["version"] = kVersion;
  doc["ints"] = std::move(ints);
  doc["floats"] = std::move(floats);
  doc["strings"] = std::move(strings);
  // Everything was checked above; replacing instead of the default strict handling only
  // guarantees that a missed case can never throw (exceptions are off in the browser build).
  return doc.dump(1, '\t', false, Json::error_handler_t::replace);
}

bool Decode(std::string_view text, PrefsValues& values, std::string& error, int* skipped) {
  values.clear();
  if (skipped) *skipped = 0;
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (const auto f = doc.find("format"); f != doc.end() && !(f->is_string() && f->get_ref<const std::string&>() == kFormat)) {
    error = "not a preferences document";
    return false;
  }
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || *version != kVersion) {
    error = "missing or unsupported version";
    return false;
  }
  int bad = 0;
  auto section = [&](const char* name, auto&& decodeOne) {
    const auto s = doc.find(name);
    if (s == doc.end()) return;
    if (!s->is_object()) {
      ++bad;
      return;
    }
    for (auto it = s->begin(); it != s->end(); ++it)
      if (!decodeOne(it.key(), it.value())) ++bad;
  };
  section("ints", [&](const std::string& key, const Json& v) {
    int i = 0;
    if (!DecodeInt(v, i)) return false;
    values[key] = i;
    return true;
  });
  section("floats", [&](const std::string& key, const Json& v) {
    float f = 0;
    if (!DecodeFloat(v, f)) return false;
    values[key] = f;
    return true;
  });
  section("strings", [&](const std::string& key, const Json& v) {
    std::string s;
    if (!DecodeString(v, s)) return false;
    values[key] = std::move(s);
    return true;
  });
  if (skipped) *skipped = bad;
  return true;
}

}  // namespace engine::PrefsCodec
