#pragma once
// Checks for values read back from a save. A save can be damaged, hand-edited or written by an
// older build whose tables were longer: a bad value is brought to the nearest valid one and the
// key is logged, so one bad entry never stops the game nor spreads (a NaN balance would turn
// every sum it touches into NaN).

#include <cstdint>
#include <string_view>

namespace presswork {

// A balance is finite and not negative: NaN and negatives read as 0, +infinity as the largest
// finite value. Says nothing.
double SaneBalance(double balance);
// SaneBalance, with a warning naming key when the value had to change.
double CheckedSavedBalance(std::string_view key, double balance);
// A level lies in [0, levelCount - 1]; with an empty table only 0 is valid. Warns naming key
// when the value had to change.
int32_t CheckedSavedLevel(std::string_view key, int32_t level, int32_t levelCount);

}  // namespace presswork
