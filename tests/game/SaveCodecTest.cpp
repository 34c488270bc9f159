/*
 * Checks that save data survives encoding and decoding in the binary and JSON formats, and that
 * malformed bytes give an error instead of data. Sample builders fill a SaveData, RoundTrip
 * encodes and decodes it, and SaveData's bitwise equality judges the result, so that equality is
 * tested in its own right first. The rejection tests pass hand-made bytes to the decoder through
 * ExpectFailure, which also demands an error message. Base64, which the JSON form uses for text
 * that is not UTF-8, and DateTime, whose ticks are stored in saves, have their own tests at the
 * end.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/storage/Base64.h"
#include "src/framework/save/DateTime.h"
#include "src/framework/save/SaveCodec.h"
#include "src/framework/save/SaveData.h"

namespace presswork {
namespace {

// Works by length, so NUL bytes inside a std::string are kept. A plain literal converted to
// string_view still ends at its first NUL.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
std::string Text(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// Copies the bit pattern instead of converting the number, which makes NaN payloads, denormals and
// -0 reachable: 0x3dcccccd becomes 0.1f, not 1036831949.0f.
float FloatFromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
double DoubleFromBits(uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

// Texts that trip encoders: escapes, NUL, non-ASCII, and byte strings that are not UTF-8.
const std::vector<std::string> kOddTexts = {
    "",
    std::string("nul\0inside", 10),
    "quote \" backslash \\ slash / tab \t newline \n cr \r \x01\x1f\x7f",
    "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x92\xb0",  // été € 💰
    "\xff\xfe",                                        // not UTF-8 at all
    "\x80",                                            // lone continuation byte
    "\xc0\x80",                                        // overlong NUL
    "\xed\xa0\x80",                                    // surrogate half
    "\xf4\x90\x80\x80",                                // above U+10FFFF
    "ok\xe2\x82",                                      // truncated sequence
    std::string(100'000, 'x'),
};

// Builds data with every kind of value, including the extremes of the integer and tick ranges,
// empty containers, and keys and texts that are awkward to encode. Passing false leaves out the
// 100,000-byte text for tests that decode the result many times.
SaveData EveryKind(bool withLargeText = true) {
  SaveData d;
  d.Set("Vantor.Game.IsNewUser", true);
  d.Set("Vantor.Sound.IsSoundEnabled", false);
  d.Set("Vantor.Level.CurrentLevelNumber", int32_t{5});
  d.Set("i32.min", std::numeric_limits<int32_t>::min());
  d.Set("i32.max", std::numeric_limits<int32_t>::max());
  d.Set("i64.min", std::numeric_limits<int64_t>::min());
  d.Set("i64.max", std::numeric_limits<int64_t>::max());
  // 2^53 + 1 is the first positive integer a double cannot hold; a decoder that went through
  // double would return 9007199254740992.
  d.Set("i64.2^53+1", int64_t{9'007'199'254'740'993});
  d.Set("Vantor.BandSystem.MoneySpawnValue", 0.1f);
  d.Set("Vantor.CurrencySystem.CumulativeEarningMoney", 1.2345678901234567e300);
  d.Set("text", "Money");
  d.Set("Vantor.OfflineEarningSaverKey.DateTime",
        DateTime::FromCivil(2026, 12, 23, 0, 1, 37, DateTimeKind::Utc).AddTicks(1234567));
  d.Set("dt.local", DateTime(DateTime::MaxTicks, DateTimeKind::Local));
  d.Set("dt.unspecified", DateTime(0, DateTimeKind::Unspecified));
  d.Set("Vantor.Game.History", GameStateHistory{{"InitialState", "ReadyState", "PlayingState"}});
  d.Set("history.empty", GameStateHistory{});
  SaveRecord score;
  score.type = "ScoreRecord";
  score.Set("Current", int32_t{12});
  score.Set("Previous", int32_t{7});
  score.Set("Best", int64_t{99});
  score.Set("Ratio", 0.5f);
  // Negative zero equals zero under ==, so only a bitwise comparison notices if the sign is lost.
  score.Set("Total", -0.0);
  score.Set("Name", "x\xff");
  // The int64_t is explicit because FromUnixSeconds also takes a double.
  score.Set("When", DateTime::FromUnixSeconds(int64_t{1'700'000'000}));
  score.Set("Flag", true);
  d.Set("Vantor.Score.Scores", score);
  d.Set("record.empty", SaveRecord{});
  for (size_t i = 0; i < kOddTexts.size(); ++i) {
    if (withLargeText || kOddTexts[i].size() < 1000) d.Set("odd." + std::to_string(i), kOddTexts[i]);
  }
  d.Set("key \xff not utf-8", int32_t{1});
  // The explicit length 7 keeps the NUL and what follows; built from a plain literal, the key
  // would end after "key".
  d.Set(std::string("key\0nul", 7), int32_t{2});
  return d;
}

// One short entry of each kind, for tests that decode many variants of one file.
SaveData OneOfEachKind() {
  // Kept short because the corruption test decodes it twice for each encoded byte. The values
  // still cover a negative integer, a number beyond 32 bits, a text that is not UTF-8 and contains
  // a quote, and a record with two fields.
  SaveData d;
  d.Set("b", true);
  d.Set("i", int32_t{-5});
  d.Set("l", int64_t{1} << 60);
  d.Set("f", 0.1f);
  d.Set("d", -2.5e-300);
  d.Set("t", "t\xff\"");
  d.Set("w", DateTime(42, DateTimeKind::Local));
  d.Set("h", GameStateHistory{{"A", "B"}});
  SaveRecord r;
  r.type = "R";
  r.Set("x", int32_t{1});
  r.Set("y", "y");
  d.Set("r", r);
  return d;
}

const SaveFormat kFormats[] = {SaveFormat::Binary, SaveFormat::JSON};
const char* Name(SaveFormat f) { return f == SaveFormat::Binary ? "Binary" : "JSON"; }

// Encodes and decodes once. A decoding failure is recorded here with its error, and an empty
// SaveData is returned, so the caller's comparison with non-empty data fails too instead of
// dereferencing missing data.
SaveData RoundTrip(const SaveData& d, SaveFormat f) {
  const auto bytes = EncodeSaveData(d, f);
  DecodeResult r = DecodeSaveData(bytes, f);
  EXPECT_TRUE(r) << Name(f) << ": " << r.error;
  return r ? *r.data : SaveData();
}

// ---- SaveData ------------------------------------------------------------------------------

TEST(SaveDataTest, TypedAccessKeepsTheKindItWasSetWith) {
  SaveData d;
  d.Set("a", 5);
  d.Set("t", "literal");  // a text, not a bool
  ASSERT_NE(d.Find<int32_t>("a"), nullptr);
  EXPECT_EQ(*d.Find<int32_t>("a"), 5);
  // Lookup does not convert: the value is stored as an int32_t, so asking for int64_t or double
  // gives null even though 5 would fit.
  EXPECT_EQ(d.Find<int64_t>("a"), nullptr);
  EXPECT_EQ(d.Find<double>("a"), nullptr);
  EXPECT_EQ(d.Find<bool>("t"), nullptr);
  ASSERT_NE(d.Find<std::string>("t"), nullptr);
  EXPECT_EQ(d.Find<int32_t>("missing"), nullptr);

  d.Set("a", 2.5);  // replaces, whatever the earlier kind
  EXPECT_EQ(d.Find<int32_t>("a"), nullptr);
  EXPECT_EQ(*d.Find<double>("a"), 2.5);
  EXPECT_EQ(d.Size(), 2u);
  EXPECT_TRUE(d.Erase("a"));
  EXPECT_FALSE(d.Erase("a"));
  EXPECT_FALSE(d.Contains("a"));
}

// The round-trip tests rely on this. With ordinary floating-point comparison a lost sign on zero
// would go unnoticed, and data containing NaN would not equal itself. The kind counts as well, so
// an int32_t 5 differs from an int64_t 5.
TEST(SaveDataTest, EqualityIsByKindAndBits) {
  SaveData a, b;
  a.Set("x", 0.0);
  b.Set("x", -0.0);
  EXPECT_FALSE(a == b);
  a.Set("x", std::numeric_limits<double>::quiet_NaN());
  b.Set("x", std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(a == b);
  a.Set("x", int32_t{5});
  b.Set("x", int64_t{5});
  EXPECT_FALSE(a == b);
}

// ---- Round trips ---------------------------------------------------------------------------

TEST(SaveCodecTest, EveryKindRoundTripsWithItsExactKindInBothFormats) {
  const SaveData original = EveryKind();
  for (SaveFormat f : kFormats) {
    const SaveData back = RoundTrip(original, f);
    EXPECT_TRUE(back == original) << Name(f);
    ASSERT_EQ(back.Size(), original.Size()) << Name(f);
    // Goes through the entries one by one, so a failure names the key and format at fault, which
    // the whole-object comparison above cannot do.
    for (const auto& [key, value] : original) {
      const SaveValue* v = back.FindValue(key);
      ASSERT_NE(v, nullptr) << Name(f) << " " << key;
      EXPECT_EQ(KindOf(*v), KindOf(value)) << Name(f) << " " << key;
    }
    ASSERT_NE(back.Find<int32_t>("Vantor.Level.CurrentLevelNumber"), nullptr) << Name(f);
  }
}

TEST(SaveCodecTest, FloatsAndDoublesRoundTripBitForBit) {
  const uint32_t floatBits[] = {
      0x00000000, 0x80000000,  // +0, -0
      0x00000001, 0x807fffff,  // smallest denormal, largest negative denormal
      0x00800000, 0x7f7fffff,  // FLT_MIN, FLT_MAX
      0xff7fffff, 0x3dcccccd,  // -FLT_MAX, 0.1f
      0x3eaaaaab, 0x4b800001,  // 1/3, 2^24 + 2 (an integral float)
      0x7f800000, 0xff800000,  // infinities
      0x7fc00000, 0xffc00001,  // quiet NaNs, one with a payload
      0x7f800001,              // signalling NaN
  };
  const uint64_t doubleBits[] = {
      0x0000000000000000, 0x8000000000000000, 0x0000000000000001, 0x000fffffffffffff,
      0x0010000000000000, 0x7fefffffffffffff, 0xffefffffffffffff, 0x3fb999999999999a,
      0x4340000000000001, 0x43e0000000000000,  // 2^53 + 2, 2^63: integral, beyond int64 for the 2nd
      0x7ff0000000000000, 0xfff0000000000000, 0x7ff8000000000000, 0xfff8000000000abc,
      0x7ff0000000000001,
  };
  SaveData d;
  // The bit pattern in decimal serves as the key, and the prefix keeps the two lists apart:
  // pattern 0 occurs in both and becomes "f0" and "d0".
  for (uint32_t b : floatBits) d.Set("f" + std::to_string(b), FloatFromBits(b));
  for (uint64_t b : doubleBits) d.Set("d" + std::to_string(b), DoubleFromBits(b));
  for (SaveFormat f : kFormats) {
    const SaveData back = RoundTrip(d, f);
    for (uint32_t b : floatBits) {
      const float* v = back.Find<float>("f" + std::to_string(b));
      ASSERT_NE(v, nullptr) << Name(f) << " " << std::hex << b;
      uint32_t got;
      // Compares bits, because NaN is unequal to itself and -0 equals +0 under ==.
      std::memcpy(&got, v, 4);
      EXPECT_EQ(got, b) << Name(f);
    }
    for (uint64_t b : doubleBits) {
      const double* v = back.Find<double>("d" + std::to_string(b));
      ASSERT_NE(v, nullptr) << Name(f) << " " << std::hex << b;
      uint64_t got;
      std::memcpy(&got, v, 8);
      EXPECT_EQ(got, b) << Name(f);
    }
  }
}

TEST(SaveCodecTest, OddTextsRoundTripAsKeysNamesAndValues) {
  SaveData d;
  GameStateHistory history;
  SaveRecord record;
  // Index 4 is the text ff fe, so the record's type name is also something that is not valid
  // UTF-8.
  record.type = kOddTexts[4];
  for (size_t i = 0; i < kOddTexts.size(); ++i) {
    const std::string& t = kOddTexts[i];
    d.Set("v" + std::to_string(i), t);
    history.states.push_back(t);
    // The 100,000-byte text is too long for a key, so it is tested only as a value and as a
    // history state.
    if (t.size() > SaveData::MaxKeyBytes) continue;
    // SaveData keys must not be empty, but a record's field name may be, so the empty text is
    // skipped here and still used in the record below.
    if (!t.empty()) d.Set(t, int32_t(i));
    record.Set(t, t);
  }
  d.Set("history", history);
  d.Set("record", record);
  for (SaveFormat f : kFormats) EXPECT_TRUE(RoundTrip(d, f) == d) << Name(f);
}

TEST(SaveCodecTest, RandomDataRoundTrips) {
  // The fixed seed repeats the same data on every run of a build, so a failing round can be
  // reproduced.
  std::mt19937_64 rng(7);
  auto text = [&rng] {
    std::string s(rng() % 12, ' ');
    // About one character in three is an arbitrary byte, the rest are letters; the cast keeps the
    // low byte of the random number. Texts are 0 to 11 bytes long and are often not valid UTF-8.
    for (char& c : s) c = static_cast<char>(rng() % 3 == 0 ? rng() : 'a' + rng() % 26);
    return s;
  };
  auto scalar = [&]() -> SaveScalar {
    // The same 64 random bits feed whichever kind is chosen. For floats and doubles they are used
    // as raw patterns, so NaNs, infinities and denormals can turn up.
    const uint64_t bits = rng();
    switch (rng() % 7) {
      case 0: return bits % 2 == 0;
      case 1: return static_cast<int32_t>(bits);
      case 2: return static_cast<int64_t>(bits);
      case 3: return FloatFromBits(static_cast<uint32_t>(bits));
      case 4: return DoubleFromBits(bits);
      case 5: return text();
      // The remainders keep the ticks below MaxTicks and the kind within 0 to 2, since the
      // constructor would change values outside those ranges.
      default: return DateTime(static_cast<int64_t>(bits % DateTime::MaxTicks), DateTimeKind(bits % 3));
    }
  };
  for (int round = 0; round < 50; ++round) {
    SaveData d;
    for (int i = 0; i < 40; ++i) {
      // The leading "k" guarantees a non-empty key. Two equal keys can occur, in which case the
      // later value replaces the earlier one and the round holds fewer than 40 entries.
      const std::string key = "k" + text();
      // Results 0 to 6 fall to the default branch, where scalar() draws its own kind; 7 makes a
      // history and 8 a record, each with up to three elements.
      switch (rng() % 9) {
        case 7: {
          GameStateHistory h;
          for (uint64_t n = rng() % 4; n > 0; --n) h.states.push_back(text());
          d.Set(key, h);
          break;
        }
        case 8: {
          SaveRecord r;
          r.type = text();
          for (uint64_t n = rng() % 4; n > 0; --n) r.SetScalar(text(), scalar());
          d.Set(key, r);
          break;
        }
        // The visit unpacks the variant so that Set receives the concrete type and stores that
        // kind.
        default: std::visit([&](auto v) { d.Set(key, v); }, scalar()); break;
      }
    }
    for (SaveFormat f : kFormats) ASSERT_TRUE(RoundTrip(d, f) == d) << Name(f) << " round " << round;
  }
}

// The same three entries are set in opposite orders, and both formats must give identical bytes.
// The ff key also brings a byte above 0x7f into the ordering.
TEST(SaveCodecTest, EncodingIsIndependentOfInsertionOrder) {
  SaveData a, b;
  a.Set("b", 1);
  a.Set("a", 2.0f);
  a.Set("\xff", true);
  b.Set("\xff", true);
  b.Set("a", 2.0f);
  b.Set("b", 1);
  for (SaveFormat f : kFormats) EXPECT_EQ(EncodeSaveData(a, f), EncodeSaveData(b, f)) << Name(f);
}

// Files already on players' devices must stay readable: these pin both layouts.
TEST(SaveCodecTest, EncodedLayoutsAreStable) {
  SaveData d;
  d.Set("A", int32_t{5});
  d.Set("B", 0.5f);
  d.Set("C", DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc));
  d.Set("D", GameStateHistory{{"S"}});
  EXPECT_EQ(Text(EncodeSaveData(d, SaveFormat::JSON)),
            "{\"format\":\"presswork-save\",\"version\":1,\"values\":[\n"
            "{\"k\":\"A\",\"t\":\"i32\",\"v\":5},\n"
            "{\"k\":\"B\",\"t\":\"f32\",\"v\":0.5},\n"
            "{\"k\":\"C\",\"t\":\"datetime\",\"v\":{\"ticks\":621355968000000000,\"kind\":\"utc\"}},\n"
            "{\"k\":\"D\",\"t\":\"history\",\"v\":[\"S\"]}\n"
            "]}\n");
  // Each entry is a key length, the key, a kind byte and the payload, with fixed-width numbers
  // stored low byte first. 0.5f is 0x3f000000 and so ends in 3f; the eight tick bytes read
  // backwards give 0x089f7ff5f7b58000, which is 621355968000000000. A change that breaks these
  // bytes needs a new version number and a way to read the old layout.
  const std::vector<uint8_t> binary = {
      'P', 'W', 'S', 'B', 1, 4,                                  // magic, version, count
      1, 'A', 2, 5, 0, 0, 0,                                     // i32 5
      1, 'B', 4, 0, 0, 0, 0x3f,                                  // f32 0.5
      1, 'C', 7, 0x00, 0x80, 0xb5, 0xf7, 0xf5, 0x7f, 0x9f, 0x08, 1,  // ticks, Utc
      1, 'D', 8, 1, 1, 'S',                                      // history ["S"]
  };
  EXPECT_EQ(EncodeSaveData(d, SaveFormat::Binary), binary);
}

TEST(SaveCodecTest, JsonDecoderAcceptsHandWrittenVariations) {
  // Members in another order, spaces, an integer for a float, bits for a float, Base64 text.
  const auto r = DecodeSaveData(Bytes(R"( { "values" : [
      {"v": 3, "t": "f64", "k": "d"},
      {"t": "f32", "k": "f", "v": "0x7fc00000"},
      {"k": {"b64": "/w=="}, "t": "text", "v": {"b64": "AAE="}} ],
    "version": 1, "format": "presswork-save", "comment": "ignored" } )"),
                                SaveFormat::JSON);
  // Has to stop the test on failure, because the lines below dereference r.data.
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(*r.data->Find<double>("d"), 3.0);
  EXPECT_TRUE(std::isnan(*r.data->Find<float>("f")));
  // "/w==" is Base64 for the single byte ff and "AAE=" for the bytes 00 01. The length 2 is needed
  // because the expected text begins with a NUL.
  EXPECT_EQ(*r.data->Find<std::string>("\xff"), std::string("\0\1", 2));
}

// ---- Bad input -----------------------------------------------------------------------------

void ExpectFailure(std::span<const uint8_t> bytes, SaveFormat f, const std::string& label) {
  const DecodeResult r = DecodeSaveData(bytes, f);
  EXPECT_FALSE(r) << Name(f) << " accepted " << label;
  // A refusal without a reason counts as a failure too.
  EXPECT_FALSE(r.error.empty()) << Name(f) << " " << label;
}

TEST(SaveCodecTest, EveryTruncationFails) {
  // Every prefix is decoded from the start, so the work grows with the square of the size; the
  // large text would make that far too slow.
  const SaveData d = EveryKind(/*withLargeText=*/false);
  for (SaveFormat f : kFormats) {
    const auto full = EncodeSaveData(d, f);
    for (size_t n = 0; n < full.size(); ++n) {
      // A view of the first n bytes, without copying. It begins with n = 0, the empty input.
      const std::span<const uint8_t> prefix(full.data(), n);
      const DecodeResult r = DecodeSaveData(prefix, f);
      if (r) {
        // Only the JSON's trailing newline may go without loss.
        EXPECT_EQ(f, SaveFormat::JSON);
        // The JSON form ends in "]}" and a newline, so a prefix one byte short is still a complete
        // document. Any shorter prefix, and any binary prefix at all, must be refused.
        EXPECT_EQ(n, full.size() - 1);
        EXPECT_TRUE(*r.data == d);
      } else {
        EXPECT_FALSE(r.error.empty());
      }
    }
  }
}

TEST(SaveCodecTest, CorruptedBytesNeverCrashAndDecodeToValidData) {
  const SaveData d = OneOfEachKind();
  for (SaveFormat f : kFormats) {
    auto bytes = EncodeSaveData(d, f);
    for (size_t i = 0; i < bytes.size(); ++i) {
      // 0x01 makes a small change, such as turning one letter or digit into its neighbour, while
      // 0xff inverts the whole byte.
      for (uint8_t flip : {uint8_t{0x01}, uint8_t{0xff}}) {
        bytes[i] ^= flip;
        const DecodeResult r = DecodeSaveData(bytes, f);
        if (r) {
          // Damage may go unnoticed, for example when a letter in a text changes, so the result
          // need not equal the original. It must still be data that the codec can encode and read
          // back unchanged.
          EXPECT_TRUE(RoundTrip(*r.data, f) == *r.data);
        }
        // XOR with the same value a second time restores the byte, so only one byte is damaged at
        // a time.
        bytes[i] ^= flip;
      }
    }
  }
}

TEST(SaveCodecTest, BinaryDecoderRejectsMalformedInput) {
  using B = std::vector<uint8_t>;
  const B header = {'P', 'W', 'S', 'B', 1};
  // Puts the valid magic and version in front of the tail, so the decoder gets past the header and
  // the fault under test is in the body.
  auto with = [&header](B tail) {
    B b = header;
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  // Counts and lengths are varints, seven bits per byte with the lowest first: ff ff ff ff 0f is
  // 2^32 - 1, and the key length 81 80 04 is 1 + 4 * 16384 = 65537. In {1, 1, 'a', 1, 2} there is
  // one entry with a one-byte key "a", kind 1 (bool) and the value 2, which is neither false nor
  // true. A top tick byte of 0x40 means 2^62 ticks, beyond MaxTicks, and 0x80 sets the sign bit.
  const struct {
    const char* label;
    B bytes;
  } cases[] = {
      {"empty", {}},
      {"garbage", {0xde, 0xad, 0xbe, 0xef, 0x00, 0x11}},
      {"header only", header},
      {"wrong magic", {'P', 'W', 'S', 'X', 1, 0}},
      {"future version", {'P', 'W', 'S', 'B', 2, 0}},
      {"JSON given to the binary decoder", EncodeSaveData(EveryKind(), SaveFormat::JSON)},
      {"huge count", with({0xff, 0xff, 0xff, 0xff, 0x0f})},
      {"count above the data", with({3, 1, 'a', 1, 1})},
      {"varint of six bytes", with({0x80, 0x80, 0x80, 0x80, 0x80, 0x01})},
      {"varint above 32 bits", with({0xff, 0xff, 0xff, 0xff, 0x7f})},
      {"key length above the data", with({1, 0xff, 0xff, 0x03, 'a'})},
      {"key above the key limit", with({1, 0x81, 0x80, 0x04, 'a'})},
      {"empty key", with({1, 0, 1, 1})},
      {"unknown kind", with({1, 1, 'a', 10, 0})},
      {"kind zero", with({1, 1, 'a', 0, 0})},
      {"bool of 2", with({1, 1, 'a', 1, 2})},
      {"duplicate key", with({2, 1, 'a', 1, 1, 1, 'a', 1, 0})},
      {"trailing bytes", with({1, 1, 'a', 1, 1, 0})},
      {"text length above the data", with({1, 1, 'a', 6, 0xff, 0x7f, 'x'})},
      {"date-time above the range", with({1, 1, 'a', 7, 0, 0, 0, 0, 0, 0, 0, 0x40, 1})},
      {"negative date-time", with({1, 1, 'a', 7, 0, 0, 0, 0, 0, 0, 0, 0x80, 1})},
      {"unknown date-time kind", with({1, 1, 'a', 7, 0, 0, 0, 0, 0, 0, 0, 0, 3})},
      {"history count above the data", with({1, 1, 'a', 8, 0xff, 0xff, 0x3f, 0})},
      {"record with a nested record", with({1, 1, 'a', 9, 0, 1, 1, 'f', 9, 0, 0})},
      {"record with a history field", with({1, 1, 'a', 9, 0, 1, 1, 'f', 8, 0})},
      {"record with a duplicate field", with({1, 1, 'a', 9, 0, 2, 1, 'f', 1, 1, 1, 'f', 1, 0})},
  };
  for (const auto& c : cases) ExpectFailure(c.bytes, SaveFormat::Binary, c.label);
}

TEST(SaveCodecTest, JsonDecoderRejectsMalformedInput) {
  const std::string head = R"({"format":"presswork-save","version":1,"values":[)";
  // Wraps the entries in an otherwise valid document, so that the entry itself is what gets
  // rejected.
  auto with = [&head](std::string entries) { return head + entries + "]}"; };
  // Several cases sit just past a limit: 2147483648 and 9223372036854775808 are one more than the
  // largest i32 and i64. 1e39 is an ordinary double but exceeds the largest float, about 3.4e38,
  // and 1e999 exceeds every finite double. The version must be written as an integer, so 1.0 is
  // refused. A raw ff byte is invalid in the JSON text itself; such a text has to come as a b64
  // object.
  const struct {
    const char* label;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"garbage", "\x01\x02 not json"},
      {"binary given to the JSON decoder", Text(EncodeSaveData(EveryKind(), SaveFormat::Binary))},
      {"another JSON document", R"({"a":1})"},
      {"a list", "[1,2,3]"},
      {"wrong format name", R"({"format":"other","version":1,"values":[]})"},
      {"future version", R"({"format":"presswork-save","version":2,"values":[]})"},
      {"fractional version", R"({"format":"presswork-save","version":1.0,"values":[]})"},
      {"values not a list", R"({"format":"presswork-save","version":1,"values":{}})"},
      {"trailing garbage", with("") + " x"},
      {"deep nesting", head + std::string(100'000, '[') + std::string(100'000, ']') + "]}"},
      {"invalid UTF-8 in the text", with("{\"k\":\"a\",\"t\":\"text\",\"v\":\"\xff\"}")},
      {"entry not an object", with("5")},
      {"missing value", with(R"({"k":"a","t":"i32"})")},
      {"missing kind", with(R"({"k":"a","v":1})")},
      {"unknown kind", with(R"({"k":"a","t":"u8","v":1})")},
      {"empty key", with(R"({"k":"","t":"i32","v":1})")},
      {"key above the key limit", with("{\"k\":\"" + std::string(SaveData::MaxKeyBytes + 1, 'k') +
                                       "\",\"t\":\"i32\",\"v\":1}")},
      {"key not a text", with(R"({"k":7,"t":"i32","v":1})")},
      {"duplicate key", with(R"({"k":"a","t":"i32","v":1},{"k":"a","t":"i32","v":2})")},
      {"i32 above its range", with(R"({"k":"a","t":"i32","v":2147483648})")},
      {"i32 with a fraction", with(R"({"k":"a","t":"i32","v":5.5})")},
      {"i64 above its range", with(R"({"k":"a","t":"i64","v":9223372036854775808})")},
      {"bool as a number", with(R"({"k":"a","t":"bool","v":1})")},
      {"f32 above its range", with(R"({"k":"a","t":"f32","v":1e39})")},
      {"f64 overflowing to infinity", with(R"({"k":"a","t":"f64","v":1e999})")},
      {"float bits of the wrong width", with(R"({"k":"a","t":"f32","v":"0x7fc0000000000000"})")},
      {"float bits not hex", with(R"({"k":"a","t":"f32","v":"0x7fc0000g"})")},
      {"bad Base64", with(R"({"k":"a","t":"text","v":{"b64":"abc"}})")},
      {"Base64 object with extra members", with(R"({"k":"a","t":"text","v":{"b64":"","x":1}})")},
      {"date-time out of range", with(R"({"k":"a","t":"datetime","v":{"ticks":-1,"kind":"utc"}})")},
      {"date-time kind unknown", with(R"({"k":"a","t":"datetime","v":{"ticks":0,"kind":"cet"}})")},
      {"history of numbers", with(R"({"k":"a","t":"history","v":[1]})")},
      {"record without fields", with(R"({"k":"a","t":"record","v":{"type":"R"}})")},
      {"record with a history field",
       with(R"({"k":"a","t":"record","v":{"type":"R","fields":[{"k":"f","t":"history","v":[]}]}})")},
      {"record with a duplicate field",
       with(R"({"k":"a","t":"record","v":{"type":"R","fields":[{"k":"f","t":"bool","v":true},)"
            R"({"k":"f","t":"bool","v":true}]}})")},
  };
  for (const auto& c : cases) ExpectFailure(Bytes(c.text), SaveFormat::JSON, c.label);
}

TEST(SaveCodecTest, OversizedInputIsRefusedBeforeParsing) {
  // One byte over the limit. Spaces are invalid in both formats anyway, so the check for "too
  // large" in the message is what shows that the size was the reason.
  std::vector<uint8_t> big(SaveCodecLimits::MaxEncodedBytes + 1, ' ');
  for (SaveFormat f : kFormats) {
    const DecodeResult r = DecodeSaveData(big, f);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
  }
}

// ---- Base64 --------------------------------------------------------------------------------

TEST(Base64Test, MatchesTheStandardVectorsAndRoundTripsEveryByte) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(engine::Base64Encode(std::string_view(plain)), encoded);
    EXPECT_EQ(engine::Base64DecodeToString(encoded), plain);
  }
  std::vector<uint8_t> all;
  // Each pass appends 257 bytes, giving lengths of 257, 514 and 771. Divided by three they leave
  // 2, 1 and 0, which call for one, two and no padding characters.
  for (int n = 0; n < 3; ++n) {  // three lengths: each padding case
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<uint8_t>(i));
    all.push_back(0);
    EXPECT_EQ(engine::Base64Decode(engine::Base64Encode(all)), all);
  }
}

// Each byte string has exactly one accepted encoding. "Zh==" would decode to the same byte as
// "Zg==" if its unused low bits were ignored, and "Zm9=" likewise matches "Zm8=", so both are
// refused. Missing or misplaced padding, whitespace and the URL alphabet's - and _ are refused as
// well.
TEST(Base64Test, RejectsAnythingButTheCanonicalForm) {
  for (const char* bad : {"Zg=", "Zg", "Z===", "====", "Zg=a", "Zm=v", "=Zm9", "Zh==", "Zm9=",
                          "Zm9v====", "Zm9v\n", "Zm 9v", "Zm-v", "Zm_v", "Zm9\xc3\xa9"}) {
    EXPECT_FALSE(engine::Base64Decode(bad).has_value()) << bad;
  }
  // Tested outside the loop because a const char* would end at the NUL; the explicit length 4
  // passes it on to the decoder.
  EXPECT_FALSE(engine::Base64Decode(std::string_view("Zm9\0", 4)).has_value());
}

// ---- DateTime ------------------------------------------------------------------------------

TEST(DateTimeTest, CalendarUnixAndIsoAgree) {
  // No kind is given, and the trailing Z in the text shows that the default is Utc. The Local and
  // Unspecified dates below print without a suffix.
  const DateTime t = DateTime::FromCivil(2026, 12, 23, 0, 1, 37);
  EXPECT_EQ(t.ToIsoString(), "2026-12-23T00:01:37.0000000Z");
  // 2026 begins at 1767225600; adding 356 days of 86400 seconds and then 97 seconds for 00:01:37
  // gives 1797984097.
  EXPECT_EQ(t.ToUnixSecondsFloor(), 1'797'984'097);
  EXPECT_EQ(DateTime::FromUnixSeconds(int64_t{1'797'984'097}), t);
  EXPECT_EQ(DateTime(0, DateTimeKind::Unspecified).ToIsoString(), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ(DateTime(DateTime::MaxTicks, DateTimeKind::Local).ToIsoString(),
            "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(DateTime::FromCivil(2024, 2, 29, 12).ToIsoString(), "2024-02-29T12:00:00.0000000Z");
  EXPECT_EQ(DateTime::FromCivil(2023, 13, 1), DateTime::FromCivil(2024, 1, 1));  // month carries
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::UnixEpochTicks, 621'355'968'000'000'000);
}

TEST(DateTimeTest, SecondsArithmeticKeepsTickPrecisionAndClamps) {
  const DateTime epoch = DateTime::FromUnixSeconds(0.0);
  // A tick is 100 nanoseconds, so half a second is 5,000,000 ticks. Times before 1970 round down,
  // not towards zero, which makes -0.5 the whole second -1.
  EXPECT_EQ(DateTime::FromUnixSeconds(-0.5).Ticks(), epoch.Ticks() - 5'000'000);
  EXPECT_EQ(DateTime::FromUnixSeconds(-0.5).ToUnixSecondsFloor(), -1);
  EXPECT_EQ(DateTime::FromUnixSeconds(1.25).ToUnixSeconds(), 1.25);
  const DateTime later = epoch.AddSeconds(90.0000001);
  EXPECT_EQ(later.Ticks() - epoch.Ticks(), 900'000'001);
  EXPECT_DOUBLE_EQ(later.SecondsSince(epoch), 90.0000001);
  EXPECT_DOUBLE_EQ(epoch.SecondsSince(later), -90.0000001);
  EXPECT_LT(epoch, later);
  // A present-day date keeps its sub-second part through Unix seconds (to the double's ulp).
  const DateTime t = DateTime::FromCivil(2026, 1, 1).AddTicks(5'000'001);
  // Near 1.77e9 neighbouring doubles are about 2.4e-7 seconds apart, a little over two ticks. The
  // single extra tick is therefore lost here, and the way back may differ by up to two ticks.
  EXPECT_EQ(t.ToUnixSeconds(), 1'767'225'600.5);
  EXPECT_NEAR(static_cast<double>(DateTime::FromUnixSeconds(t.ToUnixSeconds()).Ticks() - t.Ticks()), 0, 2);

  // Results outside the calendar stop at its first or last tick instead of overflowing, and NaN,
  // which has no place in time, becomes the Unix epoch.
  EXPECT_EQ(epoch.AddSeconds(1e300).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(epoch.AddSeconds(-1e300).Ticks(), DateTime::MinTicks);
  EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<double>::quiet_NaN()), epoch);
  // Multiplying this many seconds by 10,000,000 ticks would overflow int64_t, so the limit has to
  // be applied before the multiplication or in a wider type.
  EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::min()).Ticks(), DateTime::MinTicks);
  EXPECT_EQ(DateTime(-5, DateTimeKind::Utc).Ticks(), DateTime::MinTicks);
  EXPECT_EQ(DateTime::FromCivil(20000, 1, 1).Ticks(), DateTime::MaxTicks);
  constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
  EXPECT_EQ(DateTime::FromCivil(2026, 1, 1, kIntMax).Ticks(), DateTime::MaxTicks);
  // The fields pull in opposite directions, and the sum must be formed without overflow before it
  // is clamped. The lowest month takes away about 179 million years, far less than the 2.1 billion
  // in the year field, so the result is still the upper end; the next check mirrors this at the
  // lower end.
  EXPECT_EQ(DateTime::FromCivil(kIntMax, kIntMin, kIntMin, kIntMin, kIntMin, kIntMin).Ticks(),
            DateTime::MaxTicks);
  EXPECT_EQ(DateTime::FromCivil(kIntMin, kIntMax, kIntMax).Ticks(), DateTime::MinTicks);
  // The kind is part of the value, not a zone: same ticks, different kinds are not equal.
  EXPECT_NE(DateTime(1, DateTimeKind::Utc), DateTime(1, DateTimeKind::Local));
  // A kind outside the three enumerators becomes Unspecified, so a DateTime holds only kinds that
  // the save formats can store.
  EXPECT_EQ(DateTime(1, static_cast<DateTimeKind>(7)).Kind(), DateTimeKind::Unspecified);
}

}  // namespace
}  // namespace presswork
