#include "src/framework/NumberFormatting.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace presswork {
namespace {

// "k", "m", "b", "t", "q", then "aa" ... "zz", stored back to back.
constexpr std::size_t kSingleLetterCount = 5;
constexpr std::size_t kSuffixTextSize = kSingleLetterCount + 2 * 26 * 26;

constexpr std::array<char, kSuffixTextSize> BuildSuffixText() {
  std::array<char, kSuffixTextSize> text{'k', 'm', 'b', 't', 'q'};
  std::size_t at = kSingleLetterCount;
  for (char first = 'a'; first <= 'z'; ++first)
    for (char second = 'a'; second <= 'z'; ++second) {
      text[at++] = first;
      text[at++] = second;
    }
  return text;
}

constexpr std::array<char, kSuffixTextSize> kSuffixText = BuildSuffixText();

constexpr std::array<std::string_view, ExtentionHelpers::kAbbrevationCount> BuildSuffixes() {
  std::array<std::string_view, ExtentionHelpers::kAbbrevationCount> suffixes{};
  for (std::size_t i = 0; i < kSingleLetterCount; ++i) suffixes[i] = {kSuffixText.data() + i, 1};
  for (std::size_t i = kSingleLetterCount; i < suffixes.size(); ++i)
    suffixes[i] = {kSuffixText.data() + kSingleLetterCount + 2 * (i - kSingleLetterCount), 2};
  return suffixes;
}

// The game runs under the invariant culture (set at start), whose decimal separator is ".".
constexpr char kDecimalSeparator = '.';
constexpr double kLn1000 = 6.907755278982137;

// 1000^n for every n a finite double can reach (at most 102). Literals are correctly rounded on
// every compiler, whereas pow(1000, n) is not on every libm (glibc is one ulp off at n = 70),
// so the table keeps the scaled value identical on desktop and web.
constexpr double kPowersOf1000[] = {
    1e0,   1e3,   1e6,   1e9,   1e12,  1e15,  1e18,  1e21,  1e24,  1e27,  1e30,  1e33,
    1e36,  1e39,  1e42,  1e45,  1e48,  1e51,  1e54,  1e57,  1e60,  1e63,  1e66,  1e69,
    1e72,  1e75,  1e78,  1e81,  1e84,  1e87,  1e90,  1e93,  1e96,  1e99,  1e102, 1e105,
    1e108, 1e111, 1e114, 1e117, 1e120, 1e123, 1e126, 1e129, 1e132, 1e135, 1e138, 1e141,
    1e144, 1e147, 1e150, 1e153, 1e156, 1e159, 1e162, 1e165, 1e168, 1e171, 1e174, 1e177,
    1e180, 1e183, 1e186, 1e189, 1e192, 1e195, 1e198, 1e201, 1e204, 1e207, 1e210, 1e213,
    1e216, 1e219, 1e222, 1e225, 1e228, 1e231, 1e234, 1e237, 1e240, 1e243, 1e246, 1e249,
    1e252, 1e255, 1e258, 1e261, 1e264, 1e267, 1e270, 1e273, 1e276, 1e279, 1e282, 1e285,
    1e288, 1e291, 1e294, 1e297, 1e300, 1e303, 1e306,
};
constexpr int kMaxPower = static_cast<int>(std::size(kPowersOf1000)) - 1;

// Room for the pattern applied to the most negative finite double: sign, 309 digits, ".000".
constexpr std::size_t kFormatBufferSize = 320;

// Writes x with the pattern "0.##" (up to two decimals, no trailing zeros, no grouping) and
// answers the length. Rounding is half away from zero, decided on the exact binary value of x:
// 999.456 (stored as 999.45600000000001728...) gives "999.46", 1.005 (stored just below)
// gives "1", and 0.125 (exact) gives "0.13". An exact tie at the third decimal needs x = j / 8
// with j odd, so those values are found by test and rounded up by hand; every other value
// goes to fmt, whose fixed-point output is correctly rounded from the exact value.
// A result that rounds to zero is written "0", never "-0".
std::size_t FormatUpToTwoDecimals(double x, char* out) {
  const double eighths = std::fabs(x) * 8;
  const bool tie = eighths < 0x1p52 && std::fmod(eighths, 2.0) == 1.0;
  std::size_t length;
  if (tie) {
    // Exactly three decimals ending in 5; the digit before it is 2 or 7, so no carry.
    length = fmt::format_to_n(out, kFormatBufferSize, "{:.3f}", x).size - 1;
    ++out[length - 1];
  } else {
    length = fmt::format_to_n(out, kFormatBufferSize, "{:.2f}", x).size;
  }
  // The fixed output always holds a separator, so this never reaches the integer digits.
  while (out[length - 1] == '0') --length;
  if (out[length - 1] == kDecimalSeparator) --length;
  if (length == 2 && out[0] == '-' && out[1] == '0') {
    out[0] = '0';
    length = 1;
  }
  return length;
}

std::string FormatBelowThousand(double num) {
  char buffer[kFormatBufferSize];
  return std::string(buffer, FormatUpToTwoDecimals(num, buffer));
}

// Steps 3 to 9 of the abbreviation, for a finite num >= 1000 and a character cap.
std::string AbbrivateFromThousand(double num, std::size_t cap) {
  int n = static_cast<int>(std::log(num) / kLn1000);
  // For finite num >= 1000 the quotient lies in [1, 102.76]; the bounds only guard against a
  // libm whose log(1000) falls one ulp short, which would otherwise index before the table.
  n = std::clamp(n, 1, kMaxPower);
  const double v = num / kPowersOf1000[n];

  // The suffix is appended in place, so the answer is the only allocation.
  char text[kFormatBufferSize];
  std::size_t numberLength = FormatUpToTwoDecimals(v, text);
  const std::string_view suffix = ExtentionHelpers::CURRENCY_ABBREVATIONS[n - 1];

  const std::size_t textLength = numberLength + suffix.size();
  if (textLength > cap) {
    // The cut shortens decimals only. A value that rounds up to "1000" before a two-letter
    // suffix is one character over the float cap, and cutting a zero would show a tenth of the
    // amount ("100ac" for 1000ac); the label runs one character long instead.
    const void* separator = std::memchr(text, kDecimalSeparator, numberLength);
    const std::size_t integerDigits =
        separator ? static_cast<std::size_t>(static_cast<const char*>(separator) - text) : numberLength;
    numberLength -= std::min(textLength - cap, cap);
    numberLength = std::max(numberLength, integerDigits);
    const char* begin = text;
    const char* end = text + numberLength;
    if (std::memchr(begin, kDecimalSeparator, numberLength) != nullptr) {
      while (begin < end && *begin == '0') ++begin;
      while (end > begin && end[-1] == '0') --end;
    }
    while (begin < end && *begin == kDecimalSeparator) ++begin;
    while (end > begin && end[-1] == kDecimalSeparator) --end;
    std::memmove(text, begin, static_cast<std::size_t>(end - begin));
    numberLength = static_cast<std::size_t>(end - begin);
  }
  std::memcpy(text + numberLength, suffix.data(), suffix.size());
  return std::string(text, numberLength + suffix.size());
}

// NaN and +infinity have no power of 1000 (log gives NaN or infinity, whose integer part is
// undefined); -infinity would pass the first comparison but has no digits. They are shown
// with the invariant culture's symbols instead of reaching the table.
bool NonFinite(double num, std::string& text) {
  if (std::isnan(num)) {
    text = "NaN";
    return true;
  }
  if (std::isinf(num)) {
    text = num > 0 ? "Infinity" : "-Infinity";
    return true;
  }
  return false;
}

}  // namespace

constinit const std::array<std::string_view, ExtentionHelpers::kAbbrevationCount>
    ExtentionHelpers::CURRENCY_ABBREVATIONS = BuildSuffixes();

std::string DoubleExtentions::AbbrivateNum(double num) {
  std::string text;
  if (NonFinite(num, text)) return text;
  if (num < 1000) return FormatBelowThousand(num);
  return AbbrivateFromThousand(num, 6);
}

std::string FloatExtentions::AbbrivateNum(float num) {
  std::string text;
  if (NonFinite(num, text)) return text;
  if (num < 1000.0f) return FormatBelowThousand(static_cast<double>(num));
  return AbbrivateFromThousand(static_cast<double>(num), 5);
}

double FloatExtentions::Lerp(float value, double start, double end) {
  return start + (end - start) * static_cast<double>(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace presswork
