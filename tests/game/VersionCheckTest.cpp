#include <gtest/gtest.h>

#include "src/sdk/forcedupdate/VersionCheck.h"

namespace presswork {
namespace {

TEST(VersionCheck, VersionsCompareAsNumbersComponentByComponent) {
  struct Case {
    const char* app;
    const char* minimum;
    bool playable;
  };
  const Case cases[] = {
      {"1.0", "0.0.1", true},     // the first component decides
      {"0.0.0", "0.0.1", false},  // below the minimum
      {"0.0", "0.0.1", false},    // a missing component counts 0
      {"0.0.1.5", "0.0.1", true}, // a longer version above the minimum
      {"0.0.1", "0.0.1", true},   // the minimum itself plays
      {"1.10", "1.9", true},      // numbers, not text: 10 > 9
      {"1.9", "1.10", false},
      {"2.0", "10.0", false},
      {"2b.5", "1.0", false},     // a part that is not a number counts 0
      {"1.2", "1.2b", true},
      {"0.1.0", "999.0", false},
      {"0.1.0", "", true},        // an empty minimum is 0
      {" 1 .2", "1.1", true},     // blanks around a number are still the number
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckIsPlayable(GetVersionAsInts(c.app), GetVersionAsInts(c.minimum)), c.playable)
        << c.app << " against " << c.minimum;
}

TEST(VersionCheck, PartsReadAsIntegers) {
  EXPECT_EQ(GetVersionAsInts("1.10.3"), (std::vector<int64_t>{1, 10, 3}));
  EXPECT_EQ(GetVersionAsInts("2b"), (std::vector<int64_t>{0}));
  EXPECT_EQ(GetVersionAsInts("1..2"), (std::vector<int64_t>{1, 0, 2}));
  EXPECT_EQ(GetVersionAsInts("99999999999999999999.1"), (std::vector<int64_t>{0, 1})) << "too large to be a number";
}

}  // namespace
}  // namespace presswork
