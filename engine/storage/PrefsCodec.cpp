/*
 * Turns a set of preferences into JSON text and back, keeping each value's type by filing it under
 * a section for ints, floats or strings. Decoding works from the outside in: syntax, format and
 * version are checked first, and a failure there rejects the whole text, while a bad entry further
 * in is only counted. The two directions must stay in step, since each special form the encoder
 * writes for a float or a string needs its match in the decoder.
 */
#include "engine/storage/PrefsCodec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Base64.h"
#include "engine/storage/Utf8.h"

namespace engine::PrefsCodec {
namespace {
using Json = nlohmann::json;

constexpr std::string_view kFormat = "presswork-prefs";
// Decode accepts exactly this number, so raising it makes text stored under the earlier one
// unreadable unless Decode learns to take both.
constexpr int kVersion = 1;
Json EncodeFloat(float f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  return static_cast<double>(f);  // exact: every float is a double
}

bool DecodeFloat(const Json& v, float& out) {
  if (v.is_number()) {
    const double d = v.get<double>();
    // The range is checked before narrowing, since a double beyond the float range has no defined
    // conversion: 1e39 is refused, while 3e38 passes.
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
  // The parser keeps non-negative integers as unsigned, so they are tested first in their own
  // type. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check below.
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
  if (b == v.end() || !b->is_string()) return false;
  auto bytes = Base64DecodeToString(b->get_ref<const std::string&>());
  if (!bytes) return false;
  out = std::move(*bytes);
  return true;
}
}  // namespace

std::string Encode(const PrefsValues& values) {
  // A default Json is null, which Decode would count as a bad section; starting from object()
  // makes an empty set write {} instead.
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
      else strings[key] = Json{{"base64", Base64Encode(s)}};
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

// The set is emptied before any check, so a failed call leaves it empty; error is written only on
// failure.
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
  // A missing format is let through but a present one must match, whereas the version below is
  // required.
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
  // A missing section counts as empty, while one that is not an object adds a single bad entry
  // however much it holds.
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
  // The three sections fill one map, so a key present in several keeps the last value that
  // decodes: strings over floats over ints.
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
