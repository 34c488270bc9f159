#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "src/framework/NumberFormatting.h"

namespace presswork {
namespace {

// 10^exponent parsed from text, so it is the correctly rounded double like a literal.
double PowerOfTen(int exponent) { return std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr); }

std::string Suffix(int n) { return std::string(ExtentionHelpers::CURRENCY_ABBREVATIONS[n - 1]); }

TEST(NumberFormattingTest, SuffixTableFollowsTheLetterOrder) {
  const auto& table = ExtentionHelpers::CURRENCY_ABBREVATIONS;
  ASSERT_EQ(table.size(), 681u);
  EXPECT_EQ(table[0], "k");
  EXPECT_EQ(table[1], "m");
  EXPECT_EQ(table[2], "b");
  EXPECT_EQ(table[3], "t");
  EXPECT_EQ(table[4], "q");
  for (int i = 0; i < 26; ++i)
    for (int j = 0; j < 26; ++j) {
      const char expected[] = {static_cast<char>('a' + i), static_cast<char>('a' + j), '\0'};
      ASSERT_EQ(table[5 + 26 * i + j], expected) << "letters " << i << ", " << j;
    }
  EXPECT_EQ(table[30], "az");
  EXPECT_EQ(table[31], "ba");
  EXPECT_EQ(table[680], "zz");
}

struct Case {
  double input;
  const char* asDouble;  // DoubleExtentions, cap 6
  const char* asFloat;   // FloatExtentions on the input narrowed to float, cap 5
};

TEST(NumberFormattingTest, AbbreviatesBothVariants) {
  const Case cases[] = {
      {999.456, "999.46", "999.46"},
      {1000, "1k", "1k"},
      {1500000, "1.5m", "1.5m"},
      {12340, "12.34k", "12.3k"},
      {123456, "123.4k", "123k"},
      {100050, "100k", "100k"},          // The cut leaves "100.0", which loses zero and separator.
      {999999, "1000k", "1000k"},        // Rounds up to 1000 within the same power.
      {1e18, "1aa", "1000q"},            // The nearest float lies just below 10^18.
      {123.45e18, "123aa", "123aa"},
      {-5000, "-5000", "-5000"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {0.5, "0.5", "0.5"},
      {0.01, "0.01", "0.01"},
      {0.004, "0", "0"},
      {-0.004, "0", "0"},                // No "-0".
      {0.125, "0.13", "0.13"},           // Exact tie: half away from zero.
      {-0.125, "-0.13", "-0.13"},
      {0.375, "0.38", "0.38"},
      {1.005, "1", "1"},                 // Stored just below the tie.
      {2.675, "2.67", "2.67"},
      {999.995, "1000", "999.99"},       // The double is stored above the tie, the float below.
      {999.994, "999.99", "999.99"},
      {-1234.567, "-1234.57", "-1234.57"},
      {-1e20, "-100000000000000000000", "-100000002004087734272"},
      {1010, "1.01k", "1.01k"},
      {1005, "1k", "1k"},                // 1.005 after scaling, stored just below the tie.
      {9999, "10k", "10k"},
      {10500, "10.5k", "10.5k"},
      {100000, "100k", "100k"},
      {999500, "999.5k", "999k"},
      {1234567890, "1.23b", "1.23b"},
      {12.3456e15, "12.35q", "12.3q"},
      {123.456e15, "123.4q", "123q"},
      {1.5e21, "1.5ab", "1.5ab"},
      {12.34e21, "12.3ab", "12ab"},
      {100.05e21, "100ab", "100ab"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleExtentions::AbbrivateNum(c.input), c.asDouble) << "double " << c.input;
    EXPECT_EQ(FloatExtentions::AbbrivateNum(static_cast<float>(c.input)), c.asFloat) << "float " << c.input;
  }
}

TEST(NumberFormattingTest, DoubleSwitchesSuffixAtEveryPowerOfThousand) {
  for (int n = 1; n <= 102; ++n) {
    const double power = PowerOfTen(3 * n);
    EXPECT_EQ(DoubleExtentions::AbbrivateNum(power), "1" + Suffix(n)) << "1000^" << n;
    // Just below the power the previous suffix holds and the scaled value rounds to 1000.
    const std::string below = n == 1 ? "1000" : "1000" + Suffix(n - 1);
    EXPECT_EQ(DoubleExtentions::AbbrivateNum(power * (1 - 1e-9)), below) << "below 1000^" << n;
  }
  // The double next to a power gives a logarithm that still rounds to the power, so the scaled
  // value is a hair below 1; it rounds to "1", never to a leading "0".
  EXPECT_EQ(DoubleExtentions::AbbrivateNum(std::nextafter(1e6, 0.0)), "1m");
  EXPECT_EQ(DoubleExtentions::AbbrivateNum(std::nextafter(1e18, 0.0)), "1aa");
  EXPECT_EQ(DoubleExtentions::AbbrivateNum(std::nextafter(1000.0, 0.0)), "1000");
}

TEST(NumberFormattingTest, FloatPowersOfThousandLandEitherSideOfThePower) {
  // Only 10^3, 10^6 and 10^9 are exact floats; the others round one way or the other. Below
  // the power, "1000" plus a two-letter suffix is 6 characters, one over the cap, and the cut
  // takes a zero off: the text reads a tenth of the amount.
  const struct {
    float input;
    const char* text;
  } cases[] = {
      {1e3f, "1k"},     {1e6f, "1m"},     {1e9f, "1b"},     {1e12f, "1000b"},
      {1e15f, "1000t"}, {1e18f, "1000q"}, {1e21f, "1ab"},   {1e24f, "1ac"},
      {1e27f, "1000ac"}, {1e30f, "1ae"},   {1e33f, "1000ae"}, {1e36f, "1000af"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatExtentions::AbbrivateNum(c.input), c.text) << c.input;
}

TEST(NumberFormattingTest, LargestFiniteValuesStayInsideTheTable) {
  // 1.797...e308 = 179.77 * 1000^102: suffix index 101 is "ds", and the cap cuts "179.77".
  EXPECT_EQ(ExtentionHelpers::CURRENCY_ABBREVATIONS[101], "ds");
  EXPECT_EQ(DoubleExtentions::AbbrivateNum(std::numeric_limits<double>::max()), "179ds");
  // 3.40...e38 = 340.28 * 1000^12.
  EXPECT_EQ(FloatExtentions::AbbrivateNum(std::numeric_limits<float>::max()), "340ag");

  // The most negative amount is written out in full, every digit of its binary value.
  const std::string lowest = DoubleExtentions::AbbrivateNum(std::numeric_limits<double>::lowest());
  EXPECT_EQ(lowest.size(), 310u);
  EXPECT_EQ(lowest.substr(0, 20), "-1797693134862315708");
  EXPECT_EQ(lowest.substr(lowest.size() - 9), "124858368");
}

TEST(NumberFormattingTest, NonFiniteValuesUseTheCultureSymbols) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(DoubleExtentions::AbbrivateNum(std::nan("")), "NaN");
  EXPECT_EQ(DoubleExtentions::AbbrivateNum(inf), "Infinity");
  EXPECT_EQ(DoubleExtentions::AbbrivateNum(-inf), "-Infinity");
  EXPECT_EQ(FloatExtentions::AbbrivateNum(std::nanf("")), "NaN");
  EXPECT_EQ(FloatExtentions::AbbrivateNum(static_cast<float>(inf)), "Infinity");
  EXPECT_EQ(FloatExtentions::AbbrivateNum(static_cast<float>(-inf)), "-Infinity");
}

TEST(NumberFormattingTest, AmountsFromThousandUpKeepToTheCap) {
  // Every few per cent from 1000 to the top of each type: the cap holds (a rounded-up "1000"
  // may run one over rather than lose a digit) and the text is digits (with at most one inner
  // separator) followed by a suffix from the table.
  const auto wellFormed = [](const std::string& text, size_t cap) {
    if (text.empty() || text.size() > cap + (text.rfind("1000", 0) == 0 ? 1 : 0)) return false;
    size_t digits = 0;
    while (digits < text.size() && (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.'))
      ++digits;
    if (digits == 0 || text[0] == '0' || text[0] == '.' || text[digits - 1] == '.') return false;
    const std::string suffix = text.substr(digits);
    for (const auto& s : ExtentionHelpers::CURRENCY_ABBREVATIONS)
      if (s == suffix) return true;
    return false;
  };
  for (double x = 1000; std::isfinite(x); x *= 1.0137)
    ASSERT_TRUE(wellFormed(DoubleExtentions::AbbrivateNum(x), 6)) << x << " " << DoubleExtentions::AbbrivateNum(x);
  for (float x = 1000; std::isfinite(x); x *= 1.0137f)
    ASSERT_TRUE(wellFormed(FloatExtentions::AbbrivateNum(x), 5)) << x << " " << FloatExtentions::AbbrivateNum(x);
}

TEST(NumberFormattingTest, LerpClampsTheFactorOnly) {
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(0.25f, 100, 200), 125);
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(-1.0f, 100, 200), 100);
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(2.0f, 100, 200), 200);
  EXPECT_DOUBLE_EQ(FloatExtentions::Lerp(0.5f, 200, 100), 150);
  // The ends stay in double precision: a float would lose the 1 here.
  EXPECT_EQ(FloatExtentions::Lerp(1.0f, 0, 1e12 + 1), 1e12 + 1);
}

}  // namespace
}  // namespace presswork
