#pragma once
// Amount texts for the player: every price and balance label goes through AbbrivateNum, which
// divides amounts from a thousand up by the largest power of 1000 not above them and appends a
// suffix ("1.5m", "123aa"), cutting decimals to keep the text short.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace presswork {

struct ExtentionHelpers {
  static constexpr std::size_t kAbbrevationCount = 681;

  // Entry n - 1 is the suffix of 1000^n: "k", "m", "b", "t", "q", then every two-letter
  // lowercase pair in alphabetical order, "aa" ... "zz" (index 5 + 26 * i + j for letters i, j).
  // Built at compile time, so it is ready before any static initialiser could ask for it.
  static const std::array<std::string_view, kAbbrevationCount> CURRENCY_ABBREVATIONS;
};

struct DoubleExtentions {
  // At most 6 characters for amounts from 1000 up. Amounts below 1000 (all negatives included)
  // are shown with up to two decimals. NaN gives "NaN", infinities "Infinity" / "-Infinity".
  static std::string AbbrivateNum(double num);
};

struct FloatExtentions {
  // The same routine with a cap of 5 characters. Only the first comparison (num < 1000) is made
  // in single precision; every later step works on the value widened to double.
  static std::string AbbrivateNum(float num);

  // start + (end - start) * value, with value clamped to [0, 1].
  static double Lerp(float value, double start, double end);
};

}  // namespace presswork
