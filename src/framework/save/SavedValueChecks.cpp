/*
 * Brings numbers read from a save into their valid range, logging the key when a value had to
 * change.
 */
#include "src/framework/save/SavedValueChecks.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace presswork {

double SaneBalance(double balance) {
  // NaN needs its own test because NaN < 0 is false. Negative infinity is caught here too, leaving
  // only the positive one below.
  if (std::isnan(balance) || balance < 0) return 0;
  if (std::isinf(balance)) return std::numeric_limits<double>::max();
  return balance;
}

double CheckedSavedBalance(std::string_view key, double balance) {
  const double sane = SaneBalance(balance);
  // Written as !(==) so that NaN, which equals nothing, is reported.
  if (!(sane == balance))
    engine::Log::Warning("Saved balance '" + std::string(key) + "' was " + std::to_string(balance) + "; read as " +
                         std::to_string(sane));
  return sane;
}

int32_t CheckedSavedLevel(std::string_view key, int32_t level, int32_t levelCount) {
  // With 5 levels last is 4, so 7 reads as 4 and -2 as 0; with an empty table, 3 reads as 0.
  const int32_t last = levelCount > 0 ? levelCount - 1 : 0;
  const int32_t sane = level < 0 ? 0 : (level > last ? last : level);
  if (sane != level)
    engine::Log::Warning("Saved level '" + std::string(key) + "' was " + std::to_string(level) +
                         ", outside its table of " + std::to_string(levelCount) + "; read as " +
                         std::to_string(sane));
  return sane;
}

}  // namespace presswork
