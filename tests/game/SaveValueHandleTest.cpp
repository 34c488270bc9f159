/*
 * Checks that a remembered lookup still agrees with the data it looks into. One SaveValueHandle is
 * asked for the same key again and again while the SaveData changes or another SaveData takes its
 * place, and each answer is compared with what the data then holds. The lookups go through one
 * helper, which returns a pointer into the data, or null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/framework/save/SaveData.h"

namespace presswork {
namespace {

// Null stands both for a missing key and for a value of another kind, since std::get_if gives null
// when the variant holds a different type.
const double* Balance(SaveValueHandle& handle, const SaveData& data) {
  const SaveValue* v = handle.Find(data, "Balance");
  return v ? std::get_if<double>(v) : nullptr;
}

// A handle skips the key search only while the value it found is still where it was: after any
// change that can take values out of memory it must find the key again, never read a freed node.
TEST(SaveValueHandleTest, FindsTheValueAgainAfterAnythingThatMovesValues) {
  struct Case {
    const char* label;
    std::function<void(SaveData&)> change;
    const double* expected;  // null: no balance any more
  };
  static const double kOne = 1, kTwo = 2;
  const Case cases[] = {
      {"set again in place", [](SaveData& d) { d.Set<double>("Balance", 2); }, &kTwo},
      {"erased", [](SaveData& d) { d.Erase("Balance"); }, nullptr},
      {"erased and set again", [](SaveData& d) { d.Erase("Balance"); d.Set<double>("Balance", 2); }, &kTwo},
      {"cleared", [](SaveData& d) { d.Clear(); }, nullptr},
      {"replaced wholesale by a move",
       [](SaveData& d) {
         // The target stays the same object while its contents are exchanged, so a handle that
         // compared only the data's address would miss this.
         SaveData other;
         other.Set<double>("Balance", 2);
         d = std::move(other);
       },
       &kTwo},
      {"replaced wholesale by a copy",
       [](SaveData& d) {
         SaveData other;
         other.Set<double>("Balance", 2);
         d = other;
       },
       &kTwo},
      {"set as another kind", [](SaveData& d) { d.Set<int32_t>("Balance", 2); }, nullptr},
      {"other keys added around it", [](SaveData& d) { for (char c = 'A'; c <= 'Z'; ++c) d.Set<double>(std::string(1, c), 0); }, &kOne},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SaveData data;
    data.Set<double>("Balance", 1);
    SaveValueHandle handle;
    // This first find gives the handle a place to remember; without it the lookup after the change
    // would be an ordinary first search.
    ASSERT_NE(Balance(handle, data), nullptr);
    c.change(data);
    const double* found = Balance(handle, data);
    if (!c.expected) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, *c.expected);
    EXPECT_EQ(found, data.Find<double>("Balance")) << "the value in the data, not a stale copy";
  }
}

TEST(SaveValueHandleTest, AnAbsentValueIsFoundOnceAddedAndAnotherDataIsSearchedAnew) {
  SaveData data;
  SaveValueHandle handle;
  EXPECT_EQ(Balance(handle, data), nullptr);
  data.Set<double>("Balance", 3);
  ASSERT_NE(Balance(handle, data), nullptr);
  EXPECT_EQ(*Balance(handle, data), 3);
  SaveData other;
  other.Set<double>("Balance", 4);
  ASSERT_NE(Balance(handle, other), nullptr);
  EXPECT_EQ(*Balance(handle, other), 4);
  {
    SaveData moved(std::move(other));
    ASSERT_NE(Balance(handle, moved), nullptr);
    EXPECT_EQ(*Balance(handle, moved), 4);
    // The handle has just found 4 in moved, and that find must not answer for the emptied data.
    EXPECT_EQ(Balance(handle, other), nullptr) << "moved away: the old data holds nothing";
  }
}

}  // namespace
}  // namespace presswork
