// The JSON save encoding (layout in SaveCodec.h). The encoder writes the text itself, one
// entry per line, so that its output is exactly what it chooses (number forms, escapes) and
// nothing in it can throw or abort; the decoder parses with nlohmann's non-throwing API.

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/storage/Base64.h"
#include "engine/storage/Utf8.h"
#include "src/framework/save/SaveCodec.h"

namespace presswork {
namespace {

using Json = nlohmann::json;

// Writes save data as JSON text and reads it back under strict checks. The encoder streams each
// entry as an object with its key, kind name and value, and record fields reuse the same shape.
// The decoder first bounds size, nesting and separators on the raw text, then parses it, checks
// format and version, and converts the entries one by one. Conversion methods return false and
// leave the reason in the reader's shared error text, to which the outer levels add the field and
// the entry. The first problem ends decoding without a partial result.
constexpr std::string_view kFormatName = "presswork-save";
constexpr int kVersion = 1;
// The format nests six levels at most (root, values, entry, record, fields, field's text).
constexpr int kMaxDepth = 8;

// Indexed by the numeric value of DateTimeKind, in both directions. The names are stored in files,
// so changing one makes existing saves unreadable.
constexpr std::string_view kDateTimeKindNames[] = {"unspecified", "utc", "local"};

// ---- Encoding ----------------------------------------------------------------------------

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : out_(out) {}

  // Appends without escaping, so it is only for fixed JSON fragments and names that need none;
  // keys and stored strings go through Text.
  void Raw(std::string_view s) { out_.append(s); }

  // JSON strings must be valid UTF-8, so other byte sequences are written as an object with a
  // single "b64" member. JsonReader::Text accepts both forms, and the bytes come back unchanged.
  void Text(std::string_view text) {
    if (!engine::IsValidUtf8(text)) {
      out_.append("{\"b64\":\"");
      out_.append(engine::Base64Encode(text));
      out_.append("\"}");
      return;
    }
    out_.push_back('"');
    std::size_t plain = 0;  // start of the run of characters that need no escape
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      // Copies the pending plain run, then the escape follows. For a"b the quote at index 1
      // flushes a and moves the run's start to 2; the append after the loop adds b.
      out_.append(text.substr(plain, i - plain));
      plain = i + 1;
      switch (c) {
        case '"': out_.append("\\\""); break;
        case '\\': out_.append("\\\\"); break;
        case '\n': out_.append("\\n"); break;
        case '\r': out_.append("\\r"); break;
        case '\t': out_.append("\\t"); break;
        case '\b': out_.append("\\b"); break;
        case '\f': out_.append("\\f"); break;
        default: fmt::format_to(std::back_inserter(out_), "\\u{:04x}", c); break;
      }
    }
    out_.append(text.substr(plain));
    out_.push_back('"');
  }

  template <class T>
  void Integer(T v) {
    fmt::format_to(std::back_inserter(out_), "{}", v);
  }

  // The shortest decimal that reads back as the same double, always with a "." or an
  // exponent so that it parses as a floating-point number (and -0.0 keeps its sign).
  // Non-finite values as a string of their bits.
  template <class F>
  void Floating(F value) {
    if (!std::isfinite(value)) {
      using U = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
      U bits;
      std::memcpy(&bits, &value, sizeof bits);
      // JSON has no infinity or NaN. The padding gives two hex digits per byte, so a float
      // infinity is written as "0x7f800000", and the reader insists on that exact length.
      fmt::format_to(std::back_inserter(out_), "\"0x{:0{}x}\"", bits, sizeof(F) * 2);
      return;
    }
    const std::size_t start = out_.size();
    // A float is widened first, which is exact, so reading the double back and narrowing it
    // restores the same float. The price is longer text: 0.1f prints as 0.10000000149011612.
    fmt::format_to(std::back_inserter(out_), "{}", static_cast<double>(value));
    // The search begins at this number, since earlier output may well contain a dot or an e. A
    // bare 5 becomes 5.0.
    if (out_.find_first_of(".e", start) == std::string::npos) out_.append(".0");
  }

  // {"k":key,"t":kind,"v":value}, for top-level entries and record fields alike.
  template <class Variant>
  void Entry(std::string_view key, const Variant& value) {
    Raw("{\"k\":");
    Text(key);
    Raw(",\"t\":\"");
    // The variant index is used directly as the kind, so SaveValueKind must list its values in the
    // order of the alternatives, for SaveValue and SaveScalar alike.
    Raw(SaveValueKindName(static_cast<SaveValueKind>(value.index())));
    Raw("\",\"v\":");
    std::visit([this](const auto& v) { this->Value(v); }, value);
    out_.push_back('}');
  }

  void Value(bool v) { Raw(v ? "true" : "false"); }
  void Value(int32_t v) { Integer(v); }
  void Value(int64_t v) { Integer(v); }
  void Value(float v) { Floating(v); }
  void Value(double v) { Floating(v); }
  void Value(const std::string& v) { Text(v); }
  void Value(const DateTime& v) {
    Raw("{\"ticks\":");
    Integer(v.Ticks());
    Raw(",\"kind\":\"");
    // The index stays inside the table because the DateTime constructor turns an unknown kind into
    // Unspecified.
    Raw(kDateTimeKindNames[static_cast<int>(v.Kind())]);
    Raw("\"}");
  }
  void Value(const GameStateHistory& v) {
    out_.push_back('[');
    for (std::size_t i = 0; i < v.states.size(); ++i) {
      if (i > 0) out_.push_back(',');
      Text(v.states[i]);
    }
    out_.push_back(']');
  }
  void Value(const SaveRecord& v) {
    Raw("{\"type\":");
    Text(v.type);
    Raw(",\"fields\":[");
    bool first = true;
    for (const auto& [name, field] : v.fields) {
      if (!first) out_.push_back(',');
      first = false;
      Entry(name, field);
    }
    Raw("]}");
  }

 private:
  std::string& out_;
};

// ---- Decoding ----------------------------------------------------------------------------

// Bounds the parser's work before it builds anything: nesting depth (a document of a million
// "[" would otherwise become a million nested arrays) and the number of values.
const char* PrescanProblem(std::string_view text) {
  // Works on raw characters and does not judge validity; unbalanced brackets are left to the
  // parser. Brackets, commas and colons inside strings do not count.
  int depth = 0;
  std::size_t separators = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so that an escaped quote does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > kMaxDepth) return "nested too deeply";
        break;
      case ']':
      case '}': --depth; break;
      case ',':
      case ':':
        // Values are separated by commas and colons, so their number bounds how many nodes the
        // parser can build.
        if (++separators > 8 * SaveCodecLimits::MaxItems) return "too many values";
        break;
      default: break;
    }
  }
  return nullptr;
}

// A key or name for a message: quoted when short and printable, else its length only.
std::string Describe(const std::string& key) {
  if (key.size() <= 96 && engine::IsValidUtf8(key)) return "\"" + key + "\"";
  return "(" + std::to_string(key.size()) + " bytes)";
}

// The index counts from 0. An empty key is left out, which also covers entries that failed before
// their key was read.
std::string Describe(std::size_t index, const std::string& key) {
  return "entry " + std::to_string(index) + (key.empty() ? "" : " " + Describe(key));
}

// Converts parsed JSON nodes into save values. It keeps the first error only, and one instance
// serves a whole decode because the decoder stops at the first failure.
class JsonReader {
 public:
  const std::string& Error() const { return error_; }

  bool Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
  }

  // The pointer refers into the object and is valid only while the parsed document lives; null
  // means the member is absent.
  static const Json* Member(const Json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
  }

  bool Text(const Json& j, std::string& out, std::string_view what) {
    if (j.is_string()) {
      out = j.get_ref<const std::string&>();
      return true;
    }
    if (j.is_object()) {
      const Json* b64 = Member(j, "b64");
      // The size check refuses an object with further members, so only the exact form the encoder
      // writes passes as a text.
      if (b64 && b64->is_string() && j.size() == 1) {
        if (auto bytes = engine::Base64DecodeToString(b64->get_ref<const std::string&>())) {
          out = std::move(*bytes);
          return true;
        }
        return Fail(std::string(what) + ": bad Base64");
      }
    }
    return Fail(std::string(what) + ": expected a text");
  }

  template <class I>
  bool Integer(const Json& j, I& out) {
    // The parser stores non-negative integers as unsigned, so they are tested first and compared
    // as uint64_t. The branch below then handles the negative ones. For int32_t, 2147483648 fails
    // here and -2147483649 fails there.
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return Fail("integer out of range");
      out = static_cast<I>(v);
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<int64_t>();
      if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) {
        return Fail("integer out of range");
      }
      out = static_cast<I>(v);
      return true;
    }
    return Fail("expected an integer");
  }

  template <class F>
  bool Floating(const Json& j, F& out) {
    using U = std::conditional_t<sizeof(F) == 4, uint32_t, uint64_t>;
    if (j.is_string()) {
      // Bits, as written for non-finite values: "0x" and exactly two hex digits per byte.
      const auto& s = j.get_ref<const std::string&>();
      // Hex digits must be lower case, as the encoder writes them. The bits are taken as they are,
      // so a finite pattern is accepted too.
      if (s.size() != 2 + 2 * sizeof(F) || s[0] != '0' || s[1] != 'x') return Fail("bad float bits");
      U bits = 0;
      for (std::size_t i = 2; i < s.size(); ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
        if (d < 0) return Fail("bad float bits");
        bits = static_cast<U>(bits << 4 | static_cast<U>(d));
      }
      std::memcpy(&out, &bits, sizeof bits);
      return true;
    }
    if (!j.is_number()) return Fail("expected a number");
    // Integers are accepted too (a hand-edited "5"); they convert with rounding.
    const double d = j.is_number_float()      ? j.get<double>()
                     : j.is_number_unsigned() ? static_cast<double>(j.get<uint64_t>())
                                              : static_cast<double>(j.get<int64_t>());
    if (!std::isfinite(d)) return Fail("number out of range");
    if constexpr (sizeof(F) == 4) {
      // Converting a double beyond the float range is undefined behaviour, so the size is tested
      // before the cast below.
      if (std::fabs(d) > FLT_MAX) return Fail("number out of range");
    }
    out = static_cast<F>(d);
    return true;
  }

  bool DateTimeValue(const Json& j, DateTime& out) {
    const Json* ticks = j.is_object() ? Member(j, "ticks") : nullptr;
    const Json* kind = j.is_object() ? Member(j, "kind") : nullptr;
    if (!ticks || !kind || !kind->is_string()) return Fail("expected {\"ticks\",\"kind\"}");
    int64_t t = 0;
    if (!Integer(*ticks, t)) return false;
    // Rejected here because the DateTime constructor would clamp the ticks and quietly change the
    // date.
    if (t < DateTime::MinTicks || t > DateTime::MaxTicks) return Fail("date-time out of range");
    const auto& name = kind->get_ref<const std::string&>();
    for (int k = 0; k < 3; ++k) {
      if (name == kDateTimeKindNames[k]) {
        out = DateTime(t, static_cast<DateTimeKind>(k));
        return true;
      }
    }
    return Fail("unknown date-time kind");
  }

  // Fills a SaveValue or a SaveScalar, whichever the caller has. Histories and records end in the
  // default case, which keeps records from nesting.
  template <class Variant>
  bool Scalar(SaveValueKind kind, const Json& v, Variant& out) {
    switch (kind) {
      case SaveValueKind::Bool:
        if (!v.is_boolean()) return Fail("expected true or false");
        out.template emplace<bool>(v.get<bool>());
        return true;
      case SaveValueKind::Int32: return Into<int32_t>(v, out, &JsonReader::Integer<int32_t>);
      case SaveValueKind::Int64: return Into<int64_t>(v, out, &JsonReader::Integer<int64_t>);
      case SaveValueKind::Float: return Into<float>(v, out, &JsonReader::Floating<float>);
      case SaveValueKind::Double: return Into<double>(v, out, &JsonReader::Floating<double>);
      case SaveValueKind::Text: {
        std::string s;
        if (!Text(v, s, "value")) return false;
        out.template emplace<std::string>(std::move(s));
        return true;
      }
      case SaveValueKind::DateTime: return Into<DateTime>(v, out, &JsonReader::DateTimeValue);
      default: return Fail("kind not allowed here");
    }
  }

  bool Value(SaveValueKind kind, const Json& v, SaveValue& out) {
    if (kind == SaveValueKind::History) {
      if (!v.is_array()) return Fail("expected a list of state names");
      if (v.size() > SaveCodecLimits::MaxItems) return Fail("too many states");
      GameStateHistory history;
      // Sized once up front, so each name can be decoded straight into its slot.
      history.states.resize(v.size());
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!Text(v[i], history.states[i], "state")) return false;
      }
      out.emplace<GameStateHistory>(std::move(history));
      return true;
    }
    if (kind == SaveValueKind::Record) {
      const Json* type = v.is_object() ? Member(v, "type") : nullptr;
      const Json* fields = v.is_object() ? Member(v, "fields") : nullptr;
      if (!type || !fields || !fields->is_array()) return Fail("expected {\"type\",\"fields\"}");
      if (fields->size() > SaveCodecLimits::MaxItems) return Fail("too many fields");
      SaveRecord record;
      if (!Text(*type, record.type, "record type")) return false;
      for (const Json& f : *fields) {
        std::string name;
        SaveValueKind fieldKind{};
        const Json* fv = nullptr;
        if (!EntryParts(f, name, fieldKind, fv)) return false;
        SaveScalar field;
        if (!Scalar(fieldKind, *fv, field)) {
          // Assigned directly because Fail would keep the existing message. The decoder later puts
          // the entry in front, giving the form: entry 3 "key": field "name": reason.
          error_ = "field " + Describe(name) + ": " + error_;
          return false;
        }
        if (!record.fields.emplace(std::move(name), std::move(field)).second) {
          return Fail("duplicate record field");
        }
      }
      out.emplace<SaveRecord>(std::move(record));
      return true;
    }
    return Scalar(kind, v, out);
  }

  // The "k", "t" and "v" of an entry or a record field.
  bool EntryParts(const Json& e, std::string& key, SaveValueKind& kind, const Json*& value) {
    if (!e.is_object()) return Fail("expected an entry object");
    const Json* k = Member(e, "k");
    const Json* t = Member(e, "t");
    value = Member(e, "v");
    if (!k || !t || !value || !t->is_string()) return Fail("entry needs \"k\", \"t\" and \"v\"");
    // The key is read before its length and the kind are checked, so a later failure can still be
    // reported with the key's name.
    if (!Text(*k, key, "key")) return false;
    if (key.size() > SaveData::MaxKeyBytes) return Fail("key too long");
    const auto& name = t->get_ref<const std::string&>();
    // The reverse of the writer's lookup: the position of the matching name is the kind, and so
    // also the variant index.
    for (std::size_t i = 0; i < kSaveValueKindCount; ++i) {
      if (name == SaveValueKindName(static_cast<SaveValueKind>(i))) {
        // The kind is only identified here; whether it is allowed at this place is decided by
        // Value or Scalar.
        kind = static_cast<SaveValueKind>(i);
        return true;
      }
    }
    return Fail("unknown kind \"" + name.substr(0, 32) + "\"");
  }

 private:
  // Reads into a local through the given member function and stores it only on success, so a
  // failed read leaves the variant as it was.
  template <class T, class Variant, class Read>
  bool Into(const Json& v, Variant& out, Read read) {
    T value{};
    if (!(this->*read)(v, value)) return false;
    out.template emplace<T>(value);
    return true;
  }

  std::string error_;
};

DecodeResult Failure(std::string message) {
  return {std::nullopt, "JSON save: " + std::move(message)};
}

}  // namespace

std::vector<uint8_t> EncodeSaveDataJson(const SaveData& data) {
  std::string text;
  // A rough guess that avoids most regrowth; longer entries simply extend the string.
  text.reserve(64 + data.Size() * 80);
  JsonWriter w(text);
  w.Raw("{\"format\":\"");
  w.Raw(kFormatName);
  w.Raw("\",\"version\":");
  w.Integer(kVersion);
  w.Raw(",\"values\":[");
  bool first = true;
  for (const auto& [key, value] : data) {
    // The comma comes before every entry but the first, so there is no trailing comma, which JSON
    // forbids. An empty save still gives a valid empty list.
    w.Raw(first ? "\n" : ",\n");
    first = false;
    w.Entry(key, value);
  }
  w.Raw("\n]}\n");
  return std::vector<uint8_t>(text.begin(), text.end());
}

DecodeResult DecodeSaveDataJson(std::span<const uint8_t> bytes) {
  if (bytes.size() > SaveCodecLimits::MaxEncodedBytes) return Failure("file too large");
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Must run before the parse, since its purpose is to limit what the parser builds.
  if (const char* problem = PrescanProblem(text)) return Failure(problem);

  // With exceptions off, bad input gives a discarded value, tested next. The tree has to outlive
  // the loop below, because the member pointers refer into it.
  const Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Failure("not valid JSON");
  if (!root.is_object()) return Failure("not a save (expected an object)");
  const Json* format = JsonReader::Member(root, "format");
  if (!format || !format->is_string() || format->get_ref<const std::string&>() != kFormatName) {
    return Failure("not a save (no \"format\":\"presswork-save\")");
  }
  JsonReader r;
  const Json* version = JsonReader::Member(root, "version");
  int64_t versionNumber = 0;
  // Read as an integer, so a version written as 1.0 is refused as well. The error kept in the
  // reader does not matter here because decoding ends.
  if (!version || !r.Integer(*version, versionNumber) || versionNumber != kVersion) {
    return Failure("unsupported version");
  }
  const Json* values = JsonReader::Member(root, "values");
  if (!values || !values->is_array()) return Failure("no \"values\" list");
  if (values->size() > SaveCodecLimits::MaxItems) return Failure("too many entries");

  SaveData data;
  std::size_t index = 0;
  for (const Json& entry : *values) {
    std::string key;
    SaveValueKind kind{};
    const Json* v = nullptr;
    if (!r.EntryParts(entry, key, kind, v)) return Failure(Describe(index, key) + ": " + r.Error());
    // Only top-level keys must be non-empty; record field names have no such check.
    if (key.empty()) return Failure(Describe(index, key) + ": empty key");
    SaveValue value;
    if (!r.Value(kind, *v, value)) return Failure(Describe(index, key) + ": " + r.Error());
    // An empty string means the entry is within the limits. The test comes before TryAdd, while
    // key and value have not been moved from.
    if (std::string problem = SaveEntryLimitProblem(key, value); !problem.empty())
      return Failure(Describe(index, key) + ": " + problem);
    if (!data.TryAdd(std::move(key), std::move(value))) {
      // The message can still name the key only if a refused TryAdd leaves its argument intact, so
      // keep that in mind when changing TryAdd.
      return Failure(Describe(index, key) + ": duplicate key");
    }
    ++index;
  }
  return {std::move(data), {}};
}

}  // namespace presswork
