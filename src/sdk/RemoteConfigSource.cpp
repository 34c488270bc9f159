/*
 * Turns a flat JSON file into a table of typed values and hands them to markers, converted to each
 * marker's own type. The text is parsed event by event straight into the table, and a failure
 * clears the table, so a file counts whole or not at all. A marker's lookup goes through the
 * installed source, or the null source, then a type check and, for numbers, a range check before
 * SetValue. A refusal leaves the marker as it was; a missing key is passed over without a log
 * line.
 */
#include "src/sdk/RemoteConfigSource.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/storage/FileIO.h"
#include "src/sdk/RemoteConfigMarker.h"
#include "src/sdk/RemoteValueLimits.h"

namespace presswork {
namespace {

using Json = nlohmann::json;

// A key for a message: quoted, and cut when long so a hostile file cannot flood the log.
std::string Describe(std::string_view key) {
  constexpr size_t kMax = 64;
  if (key.size() <= kMax) return "\"" + std::string(key) + "\"";
  return "\"" + std::string(key.substr(0, kMax)) + "...\"";
}

// Builds the table from the parser's events. Any nesting below the top object stops the parse
// at once, so a deeply nested document costs nothing.
class FlatObjectReader {
 public:
  // Keeps a reference, so the table must outlive the reader. Pairs go in as they are read;
  // emptying a half-filled table after a failure is left to the caller.
  explicit FlatObjectReader(RemoteValueTable& out) : out_(out) {}
  const std::string& Error() const { return error_; }

  bool null() { return Fail("the value of " + Describe(key_) + " is null (expected a bool, number or string)"); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(Json::number_integer_t v) { return Put(static_cast<int64_t>(v)); }
  // The parser sends non-negative integers here and negative ones to number_integer, so 5 and -5
  // take different paths but are both stored as int64_t.
  bool number_unsigned(Json::number_unsigned_t v) {
    // Beyond the 64-bit signed range only a double marker can take it.
    if (v <= static_cast<Json::number_unsigned_t>(std::numeric_limits<int64_t>::max())) return Put(static_cast<int64_t>(v));
    // 9223372036854775808, one above the signed maximum, becomes a double here; a long marker
    // later refuses it because it is not below kLimit.
    return Put(static_cast<double>(v));
  }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(static_cast<double>(v)); }
  bool string(Json::string_t& v) { return Put(std::move(v)); }
  bool binary(Json::binary_t&) { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) {
    // The top object finds depth 0 and raises it to 1, so in {"a": {}} the inner object finds 1
    // and fails.
    if (depth_++ == 0) return true;
    return Fail("the value of " + Describe(key_) + " is an object (expected a bool, number or string)");
  }
  bool key(Json::string_t& k) {
    // Each earlier pair is already in the table when the next key arrives, so looking there is
    // enough to catch a repeat.
    if (out_.Find(k)) return Fail("the key " + Describe(k) + " is given twice");
    key_ = std::move(k);
    return true;
  }
  bool end_object() {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) {
    if (depth_ == 0) return Fail("not an object of remote values (the top level is an array)");
    return Fail("the value of " + Describe(key_) + " is an array (expected a bool, number or string)");
  }
  bool end_array() { return true; }
  bool parse_error(std::size_t position, const std::string&, const Json::exception&) {
    return Fail("not valid JSON (at byte " + std::to_string(position) + ")");
  }

 private:
  bool Put(RemoteValue v) {
    // Depth 0 means no object was opened, as when the whole document is just 42.
    if (depth_ == 0) return Fail("not an object of remote values (the top level is a single value)");
    out_.Set(std::move(key_), std::move(v));
    key_.clear();
    return true;
  }
  // Keeps the first reason, and returns the false that a handler passes on to stop the parser.
  bool Fail(std::string reason) {
    if (error_.empty()) error_ = std::move(reason);
    return false;
  }

  RemoteValueTable& out_;
  std::string key_;
  std::string error_;
  int depth_ = 0;
};

// The case numbers follow the order of the alternatives in RemoteValue; reordering them means
// changing this switch and the one in RemoteValueText.
const char* KindName(const RemoteValue& v) {
  switch (v.index()) {
    case 0: return "a bool";
    case 1: return "an integer";
    case 2: return "a double";
    default: return "a string";
  }
}

void LogNotConvertible(const RemoteConfigMarker& marker, const RemoteValue& value, const char* wanted) {
  LogRemoteConfig("Value with key " + marker.Key() + " is " + KindName(value) + " and cannot be read as " + wanted,
                  engine::LogType::Warning);
}

// Seventeen significant digits identify a double exactly, at the price of 0.1 showing as
// 0.10000000000000001. The longest result has 24 characters, so it fits the buffer.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// A converted value the marker may take: finite, and within its key's range when it has one.
bool WithinLimits(const RemoteConfigMarker& marker, double value) {
  const RemoteValueLimits* limits = RemoteValueLimitsOf(marker.Key());
  // Both ends of a range count as inside. A key without a range has null limits and needs only a
  // finite value.
  if (std::isfinite(value) && (!limits || (value >= limits->least && value <= limits->most))) return true;
  std::string message = "Value with key " + marker.Key() + " is " + Number(value);
  message += limits ? ", outside " + Number(limits->least) + " to " + Number(limits->most) : std::string(", not finite");
  LogRemoteConfig(message + "; the default is kept", engine::LogType::Warning);
  return false;
}

struct InstalledSource {
  std::unique_ptr<RemoteConfigSource> source;
};

const NullRemoteConfigSource kNullSource;

}  // namespace

// The pointer stays valid until the table is cleared or destroyed; a Set on the same key changes
// the value it points to.
const RemoteValue* RemoteValueTable::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool ParseRemoteConfigJson(std::string_view text, RemoteValueTable& out, std::string& error) {
  out.Clear();
  error.clear();
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "empty";
    return false;
  }
  FlatObjectReader reader(out);
  const bool ok = Json::sax_parse(text.begin(), text.end(), &reader);
  if (ok && reader.Error().empty()) return true;
  // The fallback text keeps error from being empty after a failure, which
  // JsonFileRemoteConfigSource would take for success.
  error = reader.Error().empty() ? "not valid JSON" : reader.Error();
  // With {"a": 1, "b": null} the pair for a is already stored when b fails.
  out.Clear();
  return false;
}

JsonFileRemoteConfigSource::JsonFileRemoteConfigSource(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  // The error_code overload reports a missing file through ec instead of throwing. A file of
  // exactly 1048576 bytes is still read.
  const auto size = std::filesystem::file_size(path_, ec);
  std::string text;
  if (ec) {
    error_ = ec.message();
  } else if (size > kMaxFileBytes) {
    error_ = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else if (!engine::ReadFile(path_, text, &error_)) {
    // An empty error_ means success to Ok and to the test below, so a read that fails without a
    // message is given one.
    if (error_.empty()) error_ = "cannot be read";
  } else {
    ParseRemoteConfigJson(text, values_, error_);
  }
  if (!error_.empty()) {
    LogRemoteConfig("Remote configuration file '" + path_ + "' ignored: " + error_, engine::LogType::Error);
  } else {
    LogRemoteConfig("Read " + std::to_string(values_.Count()) + " remote values from '" + path_ + "'");
  }
}

// Without an engine there is no slot, and the source passed in is destroyed on return. A reference
// from Source must not be held across an Install, which replaces the source it refers to.
void RemoteConfigService::Install(std::unique_ptr<RemoteConfigSource> source) {
  if (!engine::Engine::Exists()) return;
  engine::Engine::Get().Local<InstalledSource>().source = std::move(source);
}

const RemoteConfigSource& RemoteConfigService::Source() {
  if (!engine::Engine::Exists()) return kNullSource;
  const InstalledSource* slot = engine::Engine::Get().FindLocal<InstalledSource>();
  // The slot can exist and hold null, after Install was given null, hence both tests.
  if (slot && slot->source) return *slot->source;
  return kNullSource;
}

bool RemoteConfigService::TryGetConfigValue(RemoteConfigMarker& marker) {
  switch (marker.ValueType()) {
    case RemoteValueTypes::BOOL: return TryGetConfigValueBool(marker);
    case RemoteValueTypes::STRING: return TryGetConfigValueString(marker);
    case RemoteValueTypes::DOUBLE: return TryGetConfigValueDouble(marker);
    case RemoteValueTypes::LONG: return TryGetConfigValueLong(marker);
  }
  return false;
}

bool RemoteConfigService::TryGetConfigValueBool(RemoteConfigMarker& marker) {
  const RemoteValue* v = Source().Find(marker.Key());
  if (!v) return false;
  // Numbers are not read as truth values: a fetched 1 is refused and logged.
  if (const bool* b = std::get_if<bool>(v)) {
    marker.SetValue(*b);
    return true;
  }
  LogNotConvertible(marker, *v, "a bool");
  return false;
}

bool RemoteConfigService::TryGetConfigValueLong(RemoteConfigMarker& marker) {
  const RemoteValue* v = Source().Find(marker.Key());
  if (!v) return false;
  if (const int64_t* i = std::get_if<int64_t>(v)) {
    // WithinLimits has logged its own refusal, so this returns at once instead of reaching the
    // conversion warning. Rounding in the cast affects only the range check; the marker gets the
    // exact integer.
    if (!WithinLimits(marker, static_cast<double>(*i))) return false;
    marker.SetValue(*i);
    return true;
  }
  if (const double* d = std::get_if<double>(v)) {
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    constexpr double kLimit = 9223372036854775808.0;
    // Takes 3.0 but not 3.5. The range is tested before the cast below, because converting a
    // double that does not fit int64_t is undefined behaviour.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -kLimit && *d < kLimit) {
      if (!WithinLimits(marker, *d)) return false;
      marker.SetValue(static_cast<int64_t>(*d));
      return true;
    }
  }
  LogNotConvertible(marker, *v, "a long");
  return false;
}

bool RemoteConfigService::TryGetConfigValueDouble(RemoteConfigMarker& marker) {
  const RemoteValue* v = Source().Find(marker.Key());
  if (!v) return false;
  if (const double* d = std::get_if<double>(v)) {
    if (!WithinLimits(marker, *d)) return false;
    marker.SetValue(*d);
    return true;
  }
  if (const int64_t* i = std::get_if<int64_t>(v)) {
    if (!WithinLimits(marker, static_cast<double>(*i))) return false;
    // The cast selects SetValue(double); the int64_t overload would fill the long field and leave
    // GetDouble answering the old value.
    marker.SetValue(static_cast<double>(*i));
    return true;
  }
  LogNotConvertible(marker, *v, "a double");
  return false;
}

bool RemoteConfigService::TryGetConfigValueString(RemoteConfigMarker& marker) {
  const RemoteValue* v = Source().Find(marker.Key());
  if (!v) return false;
  if (const std::string* s = std::get_if<std::string>(v)) {
    marker.SetValue(*s);
    return true;
  }
  LogNotConvertible(marker, *v, "a string");
  return false;
}

// The text does not show the kind: integer 3 and double 3.0 both give 3.
std::string RemoteValueText(const RemoteValue& value) {
  switch (value.index()) {
    case 0: return std::get<bool>(value) ? "true" : "false";
    case 1: return std::to_string(std::get<int64_t>(value));
    case 2: return Number(std::get<double>(value));
    default: return std::get<std::string>(value);
  }
}

void LogRemoteConfig(std::string_view message, engine::LogType type) {
  std::string line = "#Remote# ";
  line += message;
  engine::Logger::Get().Write(type, line);
}

}  // namespace presswork
