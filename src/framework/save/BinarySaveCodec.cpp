// The binary save encoding (layout in SaveCodec.h).

#include <cstring>
#include <limits>
#include <type_traits>

#include "src/framework/save/SaveCodec.h"

namespace presswork {
namespace {

// Turns save data into a compact byte stream and back. Encoding writes four fixed bytes, a version
// byte and an entry count, then the key, a tag byte and the payload of each entry. The tag is the
// value's variant index plus one, so reordering the alternatives of SaveValue or SaveScalar would
// make existing files decode as other types. Decoding checks the header, then pulls the entries
// through one Reader, whose methods share a position and the first error. A failure at any step
// drops the entries read so far, so callers get a whole save or none.
constexpr uint8_t kMagic[4] = {'P', 'W', 'S', 'B'};
constexpr uint8_t kVersion = 1;

// Appends to a vector it does not own, which must outlive the writer. It reports no errors and
// checks no limits; those are applied on decoding.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}

  void Byte(uint8_t b) { out_.push_back(b); }
  // Seven bits per byte, low group first, with the top bit set on every byte but the last. 300
  // gives 0xAC (44 with the top bit), then 0x02; zero still takes one byte.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      out_.push_back(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(v));
  }
  template <class T>
  void Fixed(T value) {
    using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    // The bits are copied into an unsigned integer and written low byte first, so the file does
    // not depend on the machine's byte order, and NaN payloads and -0.0 survive. T must be 4 or 8
    // bytes wide.
    U bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (std::size_t i = 0; i < sizeof bits; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void Text(std::string_view text) {
    Varint(text.size());
    out_.insert(out_.end(), text.begin(), text.end());
  }

  void Scalar(const SaveScalar& value) {
    std::visit([this](const auto& v) { Payload(v); }, value);
  }
  void Payload(bool v) { Byte(v ? 1 : 0); }
  void Payload(int32_t v) { Fixed(v); }
  void Payload(int64_t v) { Fixed(v); }
  void Payload(float v) { Fixed(v); }
  void Payload(double v) { Fixed(v); }
  void Payload(const std::string& v) { Text(v); }
  void Payload(const DateTime& v) {
    Fixed(v.Ticks());
    Byte(static_cast<uint8_t>(v.Kind()));
  }
  void Payload(const GameStateHistory& v) {
    Varint(v.states.size());
    for (const auto& s : v.states) Text(s);
  }
  void Payload(const SaveRecord& v) {
    Text(v.type);
    Varint(v.fields.size());
    for (const auto& [name, field] : v.fields) {
      Text(name);
      // The same index-plus-one rule as for entries. The reader takes only tags 1 to 7 here, so
      // SaveScalar's alternatives must match the first seven of SaveValue.
      Byte(static_cast<uint8_t>(field.index() + 1));
      Scalar(field);
    }
  }

 private:
  std::vector<uint8_t>& out_;
};

// Reads from a span; every read checks the remaining length first. The first failure is kept
// with its offset and every later read fails, so callers check once per step.
class Reader {
 public:
  Reader(std::span<const uint8_t> in, std::size_t start) : in_(in), pos_(start) {}

  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  std::size_t Remaining() const { return in_.size() - pos_; }
  bool AtEnd() const { return pos_ == in_.size(); }

  // Returns false so that a caller can fail and return in one statement. The offset is where
  // reading stopped, so for a bad text length it is the byte after the length.
  bool Fail(std::string_view what) {
    if (error_.empty()) error_ = std::string(what) + " at byte " + std::to_string(pos_);
    return false;
  }

  bool Byte(uint8_t& b) {
    if (Failed()) return false;
    if (Remaining() < 1) return Fail("unexpected end of data");
    b = in_[pos_++];
    return true;
  }
  bool Varint(uint32_t& v) {
    uint64_t result = 0;
    // Five groups of seven bits cover 35 bits, enough for any 32-bit value, hence the range check
    // on the last byte. A fifth byte that still has its top bit set ends the loop and fails.
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      result |= uint64_t{b & 0x7fu} << shift;
      if ((b & 0x80) == 0) {
        if (result > std::numeric_limits<uint32_t>::max()) return Fail("length out of range");
        v = static_cast<uint32_t>(result);
        return true;
      }
    }
    return Fail("length out of range");
  }
  template <class T>
  bool Fixed(T& value) {
    using U = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    if (Failed()) return false;
    if (Remaining() < sizeof(U)) return Fail("unexpected end of data");
    U bits = 0;
    for (std::size_t i = 0; i < sizeof bits; ++i) bits |= U{in_[pos_ + i]} << (8 * i);
    pos_ += sizeof bits;
    std::memcpy(&value, &bits, sizeof bits);
    return true;
  }
  bool Text(std::string& text, std::size_t maxBytes = SaveCodecLimits::MaxEncodedBytes) {
    uint32_t size = 0;
    if (!Varint(size)) return false;
    if (size > maxBytes) return Fail("text too long");
    // Compared with what is left rather than by adding to the position, so a huge length cannot
    // wrap around, and nothing is allocated before the check.
    if (size > Remaining()) return Fail("text longer than the data");
    text.assign(reinterpret_cast<const char*>(in_.data() + pos_), size);
    pos_ += size;
    return true;
  }
  // A count of items that take at least one byte each.
  bool Count(uint32_t& count) {
    if (!Varint(count)) return false;
    if (count > SaveCodecLimits::MaxItems) return Fail("too many items");
    if (count > Remaining()) return Fail("count larger than the data");
    return true;
  }

  // Serves both entries and record fields, which differ only in the variant they fill. Tags 8 and
  // 9 reach the default case, so a record cannot hold a history or another record.
  template <class Variant>
  bool Scalar(uint8_t tag, Variant& out) {
    switch (tag) {
      case 1: {
        uint8_t b = 0;
        if (!Byte(b)) return false;
        if (b > 1) return Fail("bool is neither 0 nor 1");
        out.template emplace<bool>(b == 1);
        return true;
      }
      case 2: return FixedInto<int32_t>(out);
      case 3: return FixedInto<int64_t>(out);
      case 4: return FixedInto<float>(out);
      case 5: return FixedInto<double>(out);
      case 6: {
        std::string s;
        if (!Text(s)) return false;
        out.template emplace<std::string>(std::move(s));
        return true;
      }
      case 7: {
        int64_t ticks = 0;
        uint8_t kind = 0;
        if (!Fixed(ticks) || !Byte(kind)) return false;
        // Checked before construction because the DateTime constructor clamps; a bad tick count or
        // kind would otherwise be accepted as a different date.
        if (ticks < DateTime::MinTicks || ticks > DateTime::MaxTicks) {
          return Fail("date-time out of range");
        }
        if (kind > static_cast<uint8_t>(DateTimeKind::Local)) return Fail("unknown date-time kind");
        out.template emplace<DateTime>(ticks, static_cast<DateTimeKind>(kind));
        return true;
      }
      default: return Fail("unknown value kind " + std::to_string(tag));
    }
  }

  bool Value(uint8_t tag, SaveValue& out) {
    if (tag == 8) {
      uint32_t count = 0;
      if (!Count(count)) return false;
      GameStateHistory history;
      // Count has already limited this to MaxItems and to the bytes left, so a short file cannot
      // ask for a huge list.
      history.states.resize(count);
      for (auto& s : history.states) {
        if (!Text(s)) return false;
      }
      out.emplace<GameStateHistory>(std::move(history));
      return true;
    }
    if (tag == 9) {
      SaveRecord record;
      uint32_t count = 0;
      if (!Text(record.type) || !Count(count)) return false;
      for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        uint8_t fieldTag = 0;
        SaveScalar field;
        if (!Text(name, SaveData::MaxKeyBytes) || !Byte(fieldTag) || !Scalar(fieldTag, field)) {
          return false;
        }
        // emplace leaves the first field in place when the name repeats, and the false result
        // turns that into an error instead of a silent loss.
        if (!record.fields.emplace(std::move(name), std::move(field)).second) {
          return Fail("duplicate record field");
        }
      }
      out.emplace<SaveRecord>(std::move(record));
      return true;
    }
    return Scalar(tag, out);
  }

 private:
  template <class T, class Variant>
  bool FixedInto(Variant& out) {
    T v{};
    if (!Fixed(v)) return false;
    out.template emplace<T>(v);
    return true;
  }

  std::span<const uint8_t> in_;
  std::size_t pos_;
  std::string error_;
};

DecodeResult Failure(std::string message) {
  return {std::nullopt, "binary save: " + std::move(message)};
}

}  // namespace

std::vector<uint8_t> EncodeSaveDataBinary(const SaveData& data) {
  std::vector<uint8_t> out;
  // Only an estimate to save reallocations; the vector grows when the entries need more.
  out.reserve(16 + data.Size() * 48);
  Writer w(out);
  for (uint8_t b : kMagic) w.Byte(b);
  w.Byte(kVersion);
  w.Varint(data.Size());
  for (const auto& [key, value] : data) {
    w.Text(key);
    w.Byte(static_cast<uint8_t>(value.index() + 1));
    std::visit([&w](const auto& v) { w.Payload(v); }, value);
  }
  return out;
}

DecodeResult DecodeSaveDataBinary(std::span<const uint8_t> bytes) {
  if (bytes.size() > SaveCodecLimits::MaxEncodedBytes) return Failure("file too large");
  if (bytes.size() < sizeof kMagic + 1) return Failure("too short for a save");
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return Failure("not a binary save");
  if (bytes[sizeof kMagic] != kVersion) {
    return Failure("unsupported version " + std::to_string(bytes[sizeof kMagic]));
  }
  // The reader gets the whole span and starts after the header, so offsets in messages count from
  // the start of the file.
  Reader r(bytes, sizeof kMagic + 1);
  uint32_t count = 0;
  // The result can be ignored because the failure stays in the reader: the loop condition stops at
  // once and the check at the end reports it.
  r.Count(count);
  SaveData data;
  for (uint32_t i = 0; i < count && !r.Failed(); ++i) {
    std::string key;
    uint8_t tag = 0;
    if (!r.Text(key, SaveData::MaxKeyBytes) || !r.Byte(tag)) break;
    if (key.empty()) {
      r.Fail("empty key");
      break;
    }
    SaveValue value;
    if (!r.Value(tag, value)) break;
    if (std::string problem = SaveEntryLimitProblem(key, value); !problem.empty()) {
      r.Fail(problem);
      break;
    }
    if (!data.TryAdd(std::move(key), std::move(value))) {
      r.Fail("duplicate key");
      break;
    }
  }
  // The entries must use up the input exactly. An earlier failure is skipped here, since stopping
  // midway normally leaves bytes over.
  if (!r.Failed() && !r.AtEnd()) r.Fail("trailing bytes");
  if (r.Failed()) return Failure(r.Error());
  return {std::move(data), {}};
}

}  // namespace presswork
